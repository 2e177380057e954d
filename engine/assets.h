#pragma once
// Where the game's shipped files (levels/, settings/) are found, and reading its JSON settings.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Engine {

/// The folder that holds levels/ and settings/: $<PREFIX>_ASSETS_DIR when set, else the installed
/// copy beside the program (<prefix>/share/<game folder>), else, run from its build folder, the
/// source tree it was built from (ProgramShippedDirs). The prefix and folder are the game's
/// (ENGINE_GAME_DEFINITIONS in the top CMakeLists.txt).
[[nodiscard]] std::filesystem::path AssetsDir();

/// AssetsDir() / relative.
[[nodiscard]] std::filesystem::path AssetPath(std::string_view relative);

/// Reads and parses settings/<name>.json with LoadJsonFile. On failure returns none and fills
/// `error` with one "<file>: $.path: reason" line.
[[nodiscard]] std::optional<nlohmann::json> LoadSettings(std::string_view name, std::string& error);

}  // namespace Engine
