/*
 * Picks the data folder and holds the process-wide read-only flag. ResolveDataDir returns the
 * first source that yields a path; HomeDir, which may query the password database, comes last. The
 * flag starts false and is only ever set, so KeepDataDirReadOnly must run before the code that
 * checks it.
 */
#include "engine/store/data_dir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace Engine {
namespace {

std::optional<std::filesystem::path> FromEnv(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::filesystem::path(value);
}

std::optional<std::filesystem::path> HomeDir() {
    if (auto home = FromEnv("HOME")) return home;
    // Services and some launchers run without HOME; the password database still knows it.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it has no figure, hence the fallback size. The strings in entry point
    // into this buffer, so the path is copied out before returning.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
        found->pw_dir == nullptr || *found->pw_dir == '\0') {
        return std::nullopt;
    }
    return std::filesystem::path(found->pw_dir);
}

}  // namespace

std::filesystem::path ResolveDataDir(const std::optional<std::filesystem::path>& override) {
    // An override that is set but empty still wins.
    if (override) return *override;
    if (auto dir = FromEnv(ENGINE_ENV_PREFIX "_DATA_DIR")) return *dir;
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    if (auto xdg = FromEnv("XDG_DATA_HOME"); xdg && xdg->is_absolute()) return *xdg / ENGINE_GAME_FOLDER;
    if (auto home = HomeDir()) return *home / ".local" / "share" / ENGINE_GAME_FOLDER;
    return {};
}

namespace {
bool& ReadOnlyFlag() {
    static bool readOnly = false;
    return readOnly;
}
}  // namespace

void KeepDataDirReadOnly() { ReadOnlyFlag() = true; }

bool IsDataDirReadOnly() { return ReadOnlyFlag(); }

}  // namespace Engine
