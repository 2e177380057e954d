#include "engine/store/data_dir_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <system_error>

namespace Engine {

std::optional<pid_t> DataDirLock::Acquire(const std::filesystem::path& dataDir, std::unique_ptr<DataDirLock>& lock) {
    lock.reset();
    if (dataDir.empty()) return std::nullopt;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    const std::filesystem::path file = dataDir / "lock";
    // No O_CREAT on anything but a plain file: a FIFO put there must not block us.
    const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return std::nullopt;
    std::unique_ptr<DataDirLock> held(new DataDirLock(fd));
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    if (fcntl(fd, F_SETLK, &whole) != 0) {
        struct flock holder = whole;
        if (fcntl(fd, F_GETLK, &holder) == 0 && holder.l_type != F_UNLCK) return holder.l_pid;
        return std::nullopt;
    }
    // For people looking at the folder; the lock itself is what counts.
    const std::string pid = std::to_string(getpid()) + "\n";
    if (ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = write(fd, pid.data(), pid.size());
    }
    lock = std::move(held);
    return std::nullopt;
}

DataDirLock::~DataDirLock() { close(m_fd); }

}  // namespace Engine
