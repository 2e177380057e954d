#pragma once
// Where the game's shipped files (levels/, settings/) are found, and reading its JSON settings.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Engine {

/// The folder that holds levels/ and settings/: $BRIKOLT_ASSETS_DIR when set, else the installed
/// copy beside the program (<prefix>/share/brikolt), else the source tree it was built from.
[[nodiscard]] std::filesystem::path AssetsDir();

/// AssetsDir() / relative.
[[nodiscard]] std::filesystem::path AssetPath(std::string_view relative);

/// Reads and parses settings/<name>.json. On failure returns none and fills `error` with one
/// line naming the file and the reason (missing, unreadable, not JSON and where).
[[nodiscard]] std::optional<nlohmann::json> LoadSettings(std::string_view name, std::string& error);

/// Reads and parses any JSON file, with the same kind of error line.
[[nodiscard]] std::optional<nlohmann::json> LoadJsonFile(const std::filesystem::path& file, std::string& error);

}  // namespace Engine
