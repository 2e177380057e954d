#pragma once
// What every run needs before the first scene: the physics layers, the materials and the
// level loader.

#include <filesystem>
#include <optional>
#include <string>

namespace Brikolt::App {

/// Loads settings/physics.json and settings/materials.json and registers the level loader.
/// With `levelFile`, every level the game loads is that file. On a bad settings file returns
/// false with one line naming the file and the reason.
[[nodiscard]] bool SetUpGame(std::string& error, const std::optional<std::filesystem::path>& levelFile = std::nullopt);

}  // namespace Brikolt::App
