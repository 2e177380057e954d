#pragma once
// An open file descriptor, closed when it goes.

#include <unistd.h>

namespace Engine {

class Fd {
public:
    /// Takes `fd` (negative: none, as open() returns on failure).
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd() {
        if (m_fd >= 0) close(m_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    [[nodiscard]] int Get() const { return m_fd; }

private:
    int m_fd;
};

}  // namespace Engine
