#include "engine/install_dir.h"

#include <system_error>

namespace Engine {

std::optional<std::filesystem::path> ProgramDir() {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || self.empty()) return std::nullopt;
    return self.parent_path();
}

namespace {

std::optional<std::filesystem::path> FindInstalledDataDir() {
    const auto program = ProgramDir();
    if (!program) return std::nullopt;
    // Installed as <prefix>/bin/<game> beside <prefix>/share/<game>; the levels folder marks a real copy.
    auto data = program->parent_path() / "share" / ENGINE_GAME_FOLDER;
    std::error_code error;
    if (!std::filesystem::is_directory(data / "levels", error)) return std::nullopt;
    return data.lexically_normal();
}

}  // namespace

std::optional<std::filesystem::path> InstalledDataDir() {
    // Where the program sits does not change while it runs, and every settings file asks.
    static const std::optional<std::filesystem::path> dir = FindInstalledDataDir();
    return dir;
}

}  // namespace Engine
