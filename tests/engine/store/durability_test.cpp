#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <thread>

#include "engine/log.h"
#include "engine/store/prefs_store.h"
#include "tests/engine/store/test_files.h"

namespace Engine {
namespace {

// Kills the writer however the test leaves the round, so no child outlives a failed assert.
class Child {
public:
    explicit Child(pid_t pid) : m_pid(pid) {}
    ~Child() { Kill(); }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    void Kill() {
        if (m_pid <= 0) return;
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        m_pid = 0;
    }

private:
    pid_t m_pid;
};

// Counts up under one key forever, telling the parent each value once SetInt has returned.
[[noreturn]] void RunWriter(const std::filesystem::path& dir, int reportFd) {
    auto store = PrefsStore::Open(dir);
    if (!store->IsPersistent()) _exit(2);
    for (std::int32_t value = store->GetInt("counter") + 1;; ++value) {
        store->SetInt("counter", value);
        if (write(reportFd, &value, sizeof value) != static_cast<ssize_t>(sizeof value)) _exit(3);
    }
}

bool ReadReport(int fd, std::int32_t& value) {
    auto* out = reinterpret_cast<char*>(&value);
    std::size_t got = 0;
    while (got < sizeof value) {
        const ssize_t n = read(fd, out + got, sizeof value - got);
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

TEST(PrefsDurability, KilledWriterKeepsEveryValueItReported) {
    Testing::TempDir dir;
    std::mt19937 rng(20261223);
    std::int32_t lastReported = 0;
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            RunWriter(dir.Path(), fds[1]);
        }
        Child child(pid);
        close(fds[1]);

        // Kill after a random number of reports, a random moment into the next write.
        const int reports = std::uniform_int_distribution<int>(1, 25)(rng);
        for (int i = 0; i < reports; ++i) {
            std::int32_t value = 0;
            ASSERT_TRUE(ReadReport(fds[0], value)) << "writer stopped early";
            ASSERT_EQ(value, lastReported + 1);  // each round picks up where the last left off
            lastReported = value;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(rng)));
        child.Kill();
        close(fds[0]);

        Log::Capture cap;
        auto store = PrefsStore::Open(dir.Path());
        EXPECT_TRUE(store->IsPersistent());
        EXPECT_GE(store->GetInt("counter"), lastReported);
        EXPECT_TRUE(cap.Lines().empty());
        lastReported = store->GetInt("counter");
    }
}

}  // namespace
}  // namespace Engine
