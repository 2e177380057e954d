#pragma once
// What every run needs before the first scene: the physics layers, the materials and the
// level loader, then stored progress and the level to play.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "core/level/level_data.h"
#include "core/level/level_loader.h"

namespace Zorvik::Brikolt::App {

/// Loads settings/physics.json and settings/materials.json and registers the level loader.
/// With `levelFile`, every level the game loads is that file. Gives the names a level file may
/// use; on a bad settings file none, with one line in `error` naming the file and the reason.
[[nodiscard]] std::optional<Zorvik::Brikolt::LevelContext> SetUpGame(
    std::string& error, const std::optional<std::filesystem::path>& levelFile = std::nullopt);

struct GameStart {
    /// Where stored progress lives; none keeps a fresh store in memory for this run.
    std::optional<std::filesystem::path> dataDir;
    /// Points stored progress at this level number before the first scene.
    std::optional<int> level;
    /// Plays this level file in place of the stored level.
    std::optional<std::filesystem::path> levelFile;
};

/// The level stored progress names (the one the game scene would spawn, wrap and damaged store
/// included), loaded; none with the loader's one-line message in `error`.
[[nodiscard]] std::shared_ptr<const Zorvik::Brikolt::LevelData> LoadStoredLevel(std::string& error);

/// Opens stored progress, writes its first-launch defaults and points it at `start.level`.
void StartProgress(const GameStart& start);

/// The start-up of every run: SetUpGame, then StartProgress. On a bad settings file stored
/// progress is left alone and false comes back with `error` set.
[[nodiscard]] bool StartGame(const GameStart& start, std::string& error);

}  // namespace Zorvik::Brikolt::App
