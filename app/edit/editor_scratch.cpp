#include "app/edit/editor_scratch.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <ctime>
#include <string_view>

namespace Zorvik::Brikolt::App {

namespace {

constexpr std::string_view kFolderPrefix = "brikolt-edit-";
constexpr const char* kLockName = "editor.lock";
// A temporary younger than this may be another editor's save in progress: kept.
constexpr std::time_t kSettled = 10;

// Whether `tail` is what mkstemp and mkdtemp put for "XXXXXX".
bool IsTemplateTail(std::string_view tail) {
    return tail.size() == 6 && std::all_of(tail.begin(), tail.end(), [](unsigned char c) { return std::isalnum(c); });
}

// This user's, of that type, and not touched in the last seconds.
bool IsMineAndSettled(const std::filesystem::path& path, mode_t type) {
    struct stat info{};
    if (::lstat(path.c_str(), &info) != 0 || (info.st_mode & S_IFMT) != type || info.st_uid != ::geteuid()) return false;
    return std::time(nullptr) - info.st_mtime >= kSettled;
}

// A scratch folder whose editor has gone: its lock file is free, or it never got one.
bool IsAbandoned(const std::filesystem::path& folder) {
    const int fd = ::open((folder / kLockName).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return IsMineAndSettled(folder, S_IFDIR);
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
}

int ClearFolders(const std::filesystem::path& temp) {
    int removed = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(temp, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(kFolderPrefix) || !IsTemplateTail(std::string_view(name).substr(kFolderPrefix.size())))
            continue;
        struct stat info{};
        if (::lstat(entry.path().c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) continue;
        if (!IsAbandoned(entry.path())) continue;
        std::error_code ignored;
        if (std::filesystem::remove_all(entry.path(), ignored) > 0) ++removed;
    }
    return removed;
}

int ClearSaves(const std::filesystem::path& levelFile) {
    const std::string prefix = "." + levelFile.filename().string() + ".saving-";
    std::filesystem::path folder = levelFile.parent_path();
    if (folder.empty()) folder = ".";
    int removed = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix) || !IsTemplateTail(std::string_view(name).substr(prefix.size()))) continue;
        if (IsMineAndSettled(entry.path(), S_IFREG) && ::unlink(entry.path().c_str()) == 0) ++removed;
    }
    return removed;
}

}  // namespace

EditorScratch::EditorScratch() {
    std::error_code error;
    std::string pattern = (std::filesystem::temp_directory_path(error) / "brikolt-edit-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return;
    // Held while the editor runs: a folder whose lock is free was left by a killed editor.
    const int fd = ::open((std::filesystem::path(pattern) / kLockName).c_str(),
                          O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (fd >= 0) ::close(fd);
        std::filesystem::remove_all(pattern, error);
        return;
    }
    m_lock = fd;
    m_path = pattern;
}

EditorScratch::~EditorScratch() {
    std::error_code ignored;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
    if (m_lock >= 0) ::close(m_lock);
}

int ClearEditorLeftovers(const std::filesystem::path& temp, const std::filesystem::path& levelFile) {
    return ClearFolders(temp) + ClearSaves(levelFile);
}

}  // namespace Zorvik::Brikolt::App
