/*
 * Finds the assets folder, taking the first source that applies on each call, and reads JSON files
 * from it. Open and parse failures come back as an empty result with the error line filled.
 */
#include "engine/assets.h"

#include "engine/install_dir.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace Engine {

std::filesystem::path AssetsDir() {
    // A variable that is set but empty counts as unset.
    if (const char* dir = std::getenv("BRIKOLT_ASSETS_DIR"); dir && *dir) return dir;
    if (auto installed = InstalledDataDir()) return *installed;
    return BRIKOLT_SOURCE_DIR;
}

std::filesystem::path AssetPath(std::string_view relative) { return AssetsDir() / std::filesystem::path(relative); }

std::optional<nlohmann::json> LoadJsonFile(const std::filesystem::path& file, std::string& error) {
    // Binary mode avoids newline translation, so the byte reported in a parse error matches the
    // file's own offset.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        return nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        error = file.string() + ": not JSON (byte " + std::to_string(e.byte) + ")";
        return std::nullopt;
    }
}

std::optional<nlohmann::json> LoadSettings(std::string_view name, std::string& error) {
    return LoadJsonFile(AssetPath("settings/" + std::string(name) + ".json"), error);
}

}  // namespace Engine
