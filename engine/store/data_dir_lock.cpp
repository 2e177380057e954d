/*
 * Takes a POSIX record lock on the whole lock file without waiting for it. Acquire opens the file,
 * checks its type, tries the lock and, once it has it, writes its own pid there. The descriptor
 * carries the lock, so it stays open as long as the DataDirLock lives.
 */
#include "engine/store/data_dir_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace Engine {
namespace {

std::string Reason(const std::filesystem::path& file, int error) {
    if (error == ELOOP) return file.string() + " is a symbolic link";
    return file.string() + ": " + std::strerror(error);
}

}  // namespace

DataDirLockAttempt DataDirLock::Acquire(const std::filesystem::path& dataDir) {
    DataDirLockAttempt attempt;
    if (dataDir.empty()) return attempt;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    const std::filesystem::path file = dataDir / "lock";
    // O_NONBLOCK: a FIFO put there must not block us; O_NOFOLLOW: nor a symlink lead elsewhere.
    const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        attempt.problem = Reason(file, errno);
        return attempt;
    }
    // Owns fd from here on, so the early returns below close it.
    std::unique_ptr<DataDirLock> held(new DataDirLock(fd));
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        attempt.problem = file.string() + " is not a regular file";
        return attempt;
    }
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    if (fcntl(fd, F_SETLK, &whole) != 0) {
        const int error = errno;
        struct flock holder = whole;
        // The other process may have let go since F_SETLK failed; then there is no pid to give and
        // the first error is reported.
        if (fcntl(fd, F_GETLK, &holder) == 0 && holder.l_type != F_UNLCK) {
            attempt.holder = holder.l_pid;
        } else {
            attempt.problem = Reason(file, error);
        }
        return attempt;
    }
    // For people looking at the folder; the lock itself is what counts.
    const std::string pid = std::to_string(getpid()) + "\n";
    // Without the truncation, 678 written over 12345 would leave a stray 5 on a second line.
    if (ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = write(fd, pid.data(), pid.size());
    }
    attempt.lock = std::move(held);
    return attempt;
}

DataDirLock::~DataDirLock() { close(m_fd); }

}  // namespace Engine
