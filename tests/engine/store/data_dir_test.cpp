/*
 * Checks which folder the engine picks for its data and what taking the lock in such a folder
 * yields. The folder tests share a fixture that saves three environment variables before each test
 * and restores them afterwards, so a test may set or clear them freely. One runs a table of
 * settings through ResolveDataDir, and another clears the variables to reach the account entry.
 * The lock test needs no fixture: it plants different things at the lock's path in scratch folders
 * and reads the attempt's lock, holder and problem.
 */
#include "engine/store/data_dir.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/data_dir_lock.h"
#include "tests/support/temp_dir.h"

namespace Engine {
namespace {

// The order matters to the fixture: m_saved holds the old values by the same index.
constexpr const char* kVariables[] = {"BRIKOLT_DATA_DIR", "XDG_DATA_HOME", "HOME"};

// Puts the variables back as the test found them.
class DataDirEnv : public testing::Test {
protected:
    void SetUp() override {
        for (const char* name : kVariables) {
            // The text is copied into a string because a later setenv or unsetenv may invalidate
            // the pointer getenv returned.
            const char* value = std::getenv(name);
            m_saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        for (std::size_t i = 0; i < m_saved.size(); ++i) Set(kVariables[i], m_saved[i]);
    }
    // No value removes the variable, while an empty string leaves it set but empty; the table
    // relies on that difference.
    static void Set(const char* name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

private:
    std::vector<std::optional<std::string>> m_saved;
};

// In the optional fields, nullopt means not given and "" means given but empty.
struct DirCase {
    const char* what;
    std::optional<std::string> override;
    std::optional<std::string> dataDir;  // BRIKOLT_DATA_DIR
    std::optional<std::string> xdg;
    std::optional<std::string> home;
    std::string expected;
};

TEST_F(DataDirEnv, PrecedenceOverrideThenVariablesThenHome) {
    // An override or BRIKOLT_DATA_DIR is expected back unchanged, while "/xdg" gains "/brikolt"
    // and "/home/u" gains "/.local/share/brikolt".
    const DirCase cases[] = {
        {"override beats everything", "/over", "/env", "/xdg", "/home/u", "/over"},
        {"BRIKOLT_DATA_DIR beats XDG and HOME", std::nullopt, "/env", "/xdg", "/home/u", "/env"},
        {"XDG_DATA_HOME beats HOME", std::nullopt, std::nullopt, "/xdg", "/home/u", "/xdg/brikolt"},
        {"HOME last", std::nullopt, std::nullopt, std::nullopt, "/home/u", "/home/u/.local/share/brikolt"},
        {"empty values count as unset", std::nullopt, "", "", "/home/u", "/home/u/.local/share/brikolt"},
        {"relative XDG_DATA_HOME is ignored", std::nullopt, std::nullopt, "rel/xdg", "/home/u",
         "/home/u/.local/share/brikolt"},
    };
    for (const DirCase& c : cases) {
        // All three are set or cleared every round, so nothing from the previous case can decide
        // this one.
        Set("BRIKOLT_DATA_DIR", c.dataDir);
        Set("XDG_DATA_HOME", c.xdg);
        Set("HOME", c.home);
        const auto override = c.override ? std::optional<std::filesystem::path>(*c.override) : std::nullopt;
        EXPECT_EQ(ResolveDataDir(override), std::filesystem::path(c.expected)) << c.what;
    }
}

TEST_F(DataDirEnv, WithoutHomeFallsBackToTheAccountsHome) {
    const passwd* account = getpwuid(getuid());
    if (account == nullptr || account->pw_dir == nullptr || *account->pw_dir == '\0')
        GTEST_SKIP() << "no account entry";
    const std::filesystem::path expected = std::filesystem::path(account->pw_dir) / ".local" / "share" / "brikolt";
    for (const char* name : kVariables) unsetenv(name);
    EXPECT_EQ(ResolveDataDir(std::nullopt), expected);
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

// Anything at <folder>/lock but a plain file of ours is named as a problem, not taken for a
// lock and not written through.
TEST(DataDirLock, WhatIsNotAPlainFileIsAProblemAndIsNotFollowed) {
    Zorvik::Brikolt::Testing::TempDir dir;
    const std::filesystem::path victim = dir.Path() / "victim";
    std::ofstream(victim) << "keep";
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* problem;
    };
    // The lambdas hold victim and dir by reference, so both must outlive the loop. A failed
    // ASSERT_EQ in the fifo case leaves only its lambda, and the loop goes on.
    const std::vector<Case> cases{
        {"folder", [](const auto& lock) { std::filesystem::create_directory(lock); }, "Is a directory"},
        {"symlink", [&](const auto& lock) { std::filesystem::create_symlink(victim, lock); }, "is a symbolic link"},
        {"dangling", [&](const auto& lock) { std::filesystem::create_symlink(dir.Path() / "gone", lock); },
         "is a symbolic link"},
        {"fifo", [](const auto& lock) { ASSERT_EQ(mkfifo(lock.c_str(), 0644), 0); }, "is not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder, so one case's lock entry can't affect the next.
        const std::filesystem::path data = dir.Path() / c.name;
        std::filesystem::create_directory(data);
        c.make(data / "lock");
        DataDirLockAttempt attempt = DataDirLock::Acquire(data);
        EXPECT_FALSE(attempt.lock);
        EXPECT_FALSE(attempt.holder);
        EXPECT_NE(attempt.problem.find(c.problem), std::string::npos) << attempt.problem;
        EXPECT_NE(attempt.problem.find((data / "lock").string()), std::string::npos) << attempt.problem;
    }
    // Opening a link for writing could have changed its target or created "gone", so both are
    // checked after the loop.
    std::ifstream in(victim);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep");
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "gone"));

    // The test never creates "plain", so a lock is expected even when the folder did not exist
    // beforehand.
    const DataDirLockAttempt first = DataDirLock::Acquire(dir.Path() / "plain");
    EXPECT_TRUE(first.lock);
    EXPECT_TRUE(first.problem.empty());
    EXPECT_FALSE(DataDirLock::Acquire({}).lock);
    EXPECT_TRUE(DataDirLock::Acquire({}).problem.empty()) << "no folder at all: nothing to protect";
}

}  // namespace
}  // namespace Engine
