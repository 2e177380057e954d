#pragma once
// The eight worlds' looks (settings/worlds.json): each world of ten levels has its name, its
// background and its own wall, ground and deck materials, so a player sees where they are.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/level_builder.h"
#include "engine/runtime.h"

namespace Zorvik::Brikolt::App {

/// Levels in one world.
inline constexpr int kLevelsPerWorld = 10;

/// The world a level file belongs to: files 1-10 are world 1, 11-20 world 2, and so on.
[[nodiscard]] constexpr int WorldOf(int level) { return level < 1 ? 1 : (level - 1) / kLevelsPerWorld + 1; }

struct WorldLook {
    std::string name;
    std::array<std::uint8_t, 3> background{};
    /// Materials the level's "Wall" and "Ground" parts take, and its decks ("Ground" parts
    /// whose name starts with "Deck").
    std::string wall, ground, deck;
};

/// Reads settings/worlds.json; every material it names must be in `materials`. None, with
/// `error` naming the file, place and reason, when it is bad.
[[nodiscard]] std::optional<std::vector<WorldLook>> LoadWorldLooks(const std::vector<std::string>& materials,
                                                                   std::string& error);

/// The looks the game dresses its levels in (empty: every level keeps the file's materials).
void UseWorldLooks(std::vector<WorldLook> looks);
[[nodiscard]] const std::vector<WorldLook>& WorldLooks();

/// The look of `level`'s world, when there is one.
[[nodiscard]] const WorldLook* LookOf(int level);

/// A level add-on: dresses the level's frame and the game camera's background in its world's look.
void DressWorld(Engine::Runtime& runtime, Engine::ObjectRef root, const Zorvik::Brikolt::LevelData& level);

}  // namespace Zorvik::Brikolt::App
