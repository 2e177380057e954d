#include "engine/install_dir.h"

#include <fstream>
#include <string>
#include <system_error>

#include "engine/log.h"
#include "engine/printable.h"

#ifndef BRIKOLT_INSTALLED_DATA
#error "BRIKOLT_INSTALLED_DATA is the installed data folder relative to the installed program"
#endif

namespace Engine {

std::optional<std::filesystem::path> ProgramDir() {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || self.empty()) return std::nullopt;
    return self.parent_path();
}

namespace {

// Build folders nest their programs at most this deep (build/dev/tests/engine/audio/).
constexpr int kBuildDepth = 4;

bool HasLevels(const std::filesystem::path& dir) {
    std::error_code error;
    return std::filesystem::is_directory(dir / "levels", error);
}

// The source folder a CMake cache of this project names, or none for any other cache.
std::optional<std::filesystem::path> CachedSourceDir(const std::filesystem::path& cache) {
    std::ifstream in(cache);
    const std::string key = "Brikolt_SOURCE_DIR:STATIC=";
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(key, 0) == 0) return std::filesystem::path(line.substr(key.size()));
    }
    return std::nullopt;
}

}  // namespace

ShippedDirs FindShippedDirs(const std::filesystem::path& programDir, const std::filesystem::path& installedData) {
    const auto installed = (programDir / installedData).lexically_normal();
    if (HasLevels(installed)) return {installed, installed / "audio", true};
    auto dir = programDir;
    for (int depth = 0; depth <= kBuildDepth; ++depth, dir = dir.parent_path()) {
        std::error_code error;
        if (std::filesystem::is_regular_file(dir / "CMakeCache.txt", error)) {
            // The nearest cache decides: a build folder of some other project is no build of ours.
            const auto source = CachedSourceDir(dir / "CMakeCache.txt");
            if (source && HasLevels(*source)) return {*source, dir / "audio", true};
            break;
        }
        if (dir == dir.parent_path()) break;
    }
    return {installed, installed / "audio", false};
}

namespace {

ShippedDirs FindProgramShippedDirs() {
    const auto program = ProgramDir();
    if (!program) {
        Log::Write("the game's files were not found: the program's own folder cannot be read from /proc/self/exe");
        return {};
    }
    auto dirs = FindShippedDirs(*program, BRIKOLT_INSTALLED_DATA);
    if (!dirs.found) {
        Log::Write("the game's files were not found: " + Printable(dirs.assets.string()) +
                   " has no levels/, and " + Printable(program->string()) + " is in no build folder of the game");
    }
    return dirs;
}

}  // namespace

const ShippedDirs& ProgramShippedDirs() {
    // Where the program sits does not change while it runs, and every settings file asks.
    static const ShippedDirs dirs = FindProgramShippedDirs();
    return dirs;
}

}  // namespace Engine
