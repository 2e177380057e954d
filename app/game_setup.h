#pragma once
// What every run needs before the first scene: the physics layers, the materials and the
// level loader.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "core/level/level_data.h"

namespace Brikolt::App {

/// Loads settings/physics.json and settings/materials.json and registers the level loader.
/// With `levelFile`, every level the game loads is that file. On a bad settings file returns
/// false with one line naming the file and the reason.
[[nodiscard]] bool SetUpGame(std::string& error, const std::optional<std::filesystem::path>& levelFile = std::nullopt);

/// The level stored progress names (the one the game scene would spawn), loaded; none with the
/// loader's one-line message in `error`.
[[nodiscard]] std::shared_ptr<const Zorvik::Brikolt::LevelData> LoadStoredLevel(std::string& error);

}  // namespace Brikolt::App
