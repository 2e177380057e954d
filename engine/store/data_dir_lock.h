#pragma once
// One running copy of the game per data folder: two would hand out the same analytics
// sequence numbers and race each other's progress. An advisory lock on <folder>/lock, held
// for the life of the object and let go by the kernel if the process dies.

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <optional>

namespace Engine {

class DataDirLock {
public:
    /// Takes the lock on `dataDir` (creating the folder). Returns the holder's process id when
    /// another process has it; otherwise none, with `lock` set, or left empty when the folder
    /// cannot hold a lock file (the store then runs in memory and has nothing to protect).
    [[nodiscard]] static std::optional<pid_t> Acquire(const std::filesystem::path& dataDir,
                                                      std::unique_ptr<DataDirLock>& lock);

    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;
    ~DataDirLock();

private:
    explicit DataDirLock(int fd) : m_fd(fd) {}
    int m_fd;
};

}  // namespace Engine
