/*
 * Builds paths under the asset folder and loads named settings files from there.
 */
#include "engine/assets.h"

#include "engine/install_dir.h"

#include <cstdlib>

#include "engine/json/json_file.h"

namespace Engine {

std::filesystem::path AssetsDir() {
    // The variable is read on every call, and an empty value counts as unset.
    if (const char* dir = std::getenv(ENGINE_ENV_PREFIX "_ASSETS_DIR"); dir && *dir) return dir;
    return ProgramShippedDirs().assets;
}

std::filesystem::path AssetPath(std::string_view relative) { return AssetsDir() / std::filesystem::path(relative); }

std::optional<nlohmann::json> LoadSettings(std::string_view name, std::string& error) {
    return LoadJsonFile(AssetPath("settings/" + std::string(name) + ".json"), error);
}

}  // namespace Engine
