/*
 * Writes a whole file through a temporary one, and opens files for appending. WriteFileAtomically
 * fills and flushes the temporary file, renames it over the target, then flushes the folder; if a
 * step up to the rename fails, the temporary file is removed. Both public functions touch `error`
 * only on failure.
 */
#include "engine/store/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Engine {

namespace {

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        // write() may take only part of the text: if 4 of 10 bytes go out, the loop comes back for
        // the other 6.
        const ssize_t wrote = ::write(fd, text.data(), text.size());
        if (wrote < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(wrote));
    }
    return true;
}

// The rename is only durable once the folder that holds the name is flushed too.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view text, std::string& error) {
    const std::filesystem::path folder = file.parent_path();
    // It sits in the same folder because rename() cannot cross file systems.
    std::string temp = (folder / ("." + file.filename().string() + ".saving-XXXXXX")).string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        error = file.string() + ": cannot write beside it (" + std::strerror(errno) + ")";
        return false;
    }
    // Keep the old file's permissions; a new file gets the usual ones.
    struct stat old {};
    // mkstemp makes the file 0600, so the mode has to be set; the mask drops the file type bits,
    // 0100640 giving 0640.
    const mode_t mode = ::stat(file.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, text) && ::fsync(fd) == 0;
    const int savedErrno = errno;
    // close() stands first so that it runs even after a failed step.
    ok = ::close(fd) == 0 && ok;
    if (ok && ::rename(temp.c_str(), file.c_str()) == 0) {
        SyncFolder(folder);
        return true;
    }
    error = file.string() + ": not saved (" + std::strerror(ok ? errno : savedErrno) + ")";
    ::unlink(temp.c_str());
    return false;
}

std::FILE* OpenForAppend(const std::filesystem::path& file, std::string& error) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = errno == ELOOP ? "is a symbolic link" : std::strerror(errno);
        return nullptr;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = "not a regular file";
        ::close(fd);
        return nullptr;
    }
    // On success the stream owns fd; on failure it is still ours to close.
    std::FILE* stream = ::fdopen(fd, "ab");
    if (!stream) {
        error = std::strerror(errno);
        ::close(fd);
    }
    return stream;
}

}  // namespace Engine
