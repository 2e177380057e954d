#include "engine/store/move_aside.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <string>

namespace Engine {
namespace {

constexpr std::string_view kSiblings[] = {"-wal", "-shm", "-journal"};

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += std::string(suffix);
    return result;
}

bool Exists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// A name is free only if neither it nor any sibling name is, so a moved set stays together.
bool IsFree(const std::filesystem::path& candidate) {
    if (Exists(candidate)) return false;
    for (std::string_view sibling : kSiblings) {
        if (Exists(WithSuffix(candidate, sibling))) return false;
    }
    return true;
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// rename() would replace an existing target; RENAME_NOREPLACE refuses instead. Filesystems
// without it get a plain rename after the free-name check, and so does the web, whose one
// thread owns its file system.
bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifndef __EMSCRIPTEN__
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
#endif
    if (Exists(to)) {
        errno = EEXIST;
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string_view tag,
                                               std::error_code& error) {
    error.clear();
    const std::filesystem::path base = WithSuffix(file, "." + std::string(tag) + "-" + Timestamp());
    for (int attempt = 1; attempt < 1000; ++attempt) {
        const std::filesystem::path target = attempt == 1 ? base : WithSuffix(base, "-" + std::to_string(attempt));
        if (!IsFree(target)) continue;
        if (!RenameNoReplace(file, target)) {
            if (errno == EEXIST) continue;  // someone took the name between check and move
            error = std::error_code(errno, std::generic_category());
            return std::nullopt;
        }
        // The siblings hold the rest of that database (or its locks); they follow it, and
        // none is left behind to be mistaken for part of the fresh file.
        for (std::string_view sibling : kSiblings) {
            const std::filesystem::path from = WithSuffix(file, sibling);
            if (Exists(from)) RenameNoReplace(from, WithSuffix(target, sibling));
        }
        return target;
    }
    error = std::make_error_code(std::errc::file_exists);
    return std::nullopt;
}

}  // namespace Engine
