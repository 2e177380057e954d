#pragma once
// One running copy of the game per data folder: two would hand out the same analytics
// sequence numbers and race each other's progress. An advisory lock on <folder>/lock, held
// for the life of the object and let go by the kernel if the process dies.

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace Engine {

class DataDirLock;

/// What taking the lock came to: held, held by another process, or not to be had.
struct DataDirLockAttempt {
    std::unique_ptr<DataDirLock> lock;  ///< set when this process holds it
    std::optional<pid_t> holder;        ///< the process that holds it instead
    std::string problem;                ///< why it could not be taken otherwise (one phrase)
};

class DataDirLock {
public:
    /// Takes the lock on `dataDir` (creating the folder), never following a symlink at
    /// <folder>/lock. With no folder at all (empty path) nothing is set.
    [[nodiscard]] static DataDirLockAttempt Acquire(const std::filesystem::path& dataDir);

    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;
    ~DataDirLock();

private:
    explicit DataDirLock(int fd) : m_fd(fd) {}
    int m_fd;
};

}  // namespace Engine
