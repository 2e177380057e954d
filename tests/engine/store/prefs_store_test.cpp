#include "engine/store/prefs_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/log.h"
#include "tests/engine/store/test_files.h"

namespace Engine {
namespace {

using namespace std::string_literals;
using Testing::ExecSql;
using Testing::TempDir;

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

TEST(PrefsStore, AbsentKeysReadAsDefaultAndZeroIsAValue) {
    auto store = PrefsStore::InMemory();
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_TRUE(store->FilePath().empty());
    EXPECT_EQ(store->Find("audio.volume"), std::nullopt);
    EXPECT_EQ(store->GetInt("audio.volume"), 0);
    EXPECT_EQ(store->GetInt("audio.volume", 80), 80);
    EXPECT_FALSE(store->HasKey("audio.volume"));

    store->SetInt("audio.volume", 0);
    EXPECT_TRUE(store->HasKey("audio.volume"));
    EXPECT_EQ(store->Find("audio.volume"), 0);
    EXPECT_EQ(store->GetInt("audio.volume", 80), 0);
}

TEST(PrefsStore, ValuesSurviveReopenAndAllIsSortedByKey) {
    TempDir dir;
    // Keys SQLite or a naive binding could mangle: an embedded NUL, non-ASCII, and (below)
    // the empty key from a view whose data() is null, which would bind as SQL NULL.
    const std::vector<std::pair<std::string, std::int32_t>> writes = {
        {"level.12.stars", 3}, {"a\0b"s, kMin},      {"audio.music", 70},
        {"名前", kMax},        {"level.2.stars", 1}, {"audio.music", 40},  // overwrite
    };
    const std::vector<std::pair<std::string, std::int32_t>> expected = {
        {"", 5}, {"a\0b"s, kMin}, {"audio.music", 40}, {"level.12.stars", 3}, {"level.2.stars", 1}, {"名前", kMax},
    };
    {
        Log::Capture cap;
        auto store = PrefsStore::Open(dir.Path());
        ASSERT_TRUE(store->IsPersistent());
        EXPECT_EQ(store->FilePath(), dir.Path() / "prefs.db");
        store->SetInt(std::string_view(), 5);
        for (const auto& [key, value] : writes) store->SetInt(key, value);
        EXPECT_EQ(store->All(), expected);
        EXPECT_TRUE(cap.Lines().empty());
    }
    Log::Capture cap;
    auto reopened = PrefsStore::Open(dir.Path());
    EXPECT_EQ(reopened->All(), expected);
    EXPECT_EQ(reopened->GetInt("a\0b"s), kMin);
    EXPECT_FALSE(reopened->HasKey("a"));
    EXPECT_TRUE(cap.Lines().empty());
}

TEST(PrefsStore, ZeroByteFileIsANewDatabase) {
    TempDir dir;
    Testing::WriteBytes(dir.Path() / "prefs.db", "");
    Log::Capture cap;
    auto store = PrefsStore::Open(dir.Path());
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_TRUE(store->All().empty());
    store->SetInt("k", 1);
    EXPECT_TRUE(cap.Lines().empty());
    EXPECT_TRUE(Testing::NamesStartingWith(dir.Path(), "prefs.db.").empty());
    EXPECT_EQ(PrefsStore::Open(dir.Path())->GetInt("k"), 1);
}

TEST(PrefsStore, StoredValuesThatAreNotInt32ReadAsAbsentAndAreLogged) {
    TempDir dir;
    PrefsStore::Open(dir.Path())->SetInt("good", 7);
    // The column type is only advice to SQLite: other programs (or old builds) can put anything there.
    ExecSql(dir.Path() / "prefs.db",
            "INSERT INTO prefs VALUES ('big', 4294967296), ('word', 'text'), ('half', 1.5),"
            " ('below', -2147483649), ('bytes', x'00ff'), ('lowest', -2147483648), ('numeric', '12')");

    Log::Capture cap;
    auto store = PrefsStore::Open(dir.Path());
    EXPECT_TRUE(store->IsPersistent());
    for (const char* bad : {"big", "word", "half", "below", "bytes"}) {
        EXPECT_FALSE(store->HasKey(bad)) << bad;
        EXPECT_EQ(std::count_if(cap.Lines().begin(), cap.Lines().end(),
                                [&](const std::string& line) {
                                    return line.find("'" + std::string(bad) + "'") != std::string::npos;
                                }),
                  1)
            << bad;
    }
    EXPECT_EQ(cap.Lines().size(), 5u);
    EXPECT_EQ(store->GetInt("good"), 7);
    EXPECT_EQ(store->GetInt("lowest"), kMin);
    EXPECT_EQ(store->GetInt("numeric"), 12);  // integer affinity turned the text into a number

    // Writing a good value over a bad one repairs it for the next run.
    store->SetInt("big", 3);
    store.reset();
    Log::Capture again;
    EXPECT_EQ(PrefsStore::Open(dir.Path())->GetInt("big"), 3);
    EXPECT_EQ(again.Lines().size(), 4u);  // the other four are still bad, and still only logged
}

class UnwritableFolder : public testing::TestWithParam<const char*> {};

TEST_P(UnwritableFolder, StoreRunsInMemoryAfterOneLineNamingTheFolder) {
    TempDir dir;
    Testing::WriteBytes(dir.Path() / "file", "x");
    // Tests run as root, which ignores permissions: use folders no one can create.
    const std::string param = GetParam();
    const std::filesystem::path folder = param.starts_with("/") ? std::filesystem::path(param) : dir.Path() / param;

    Log::Capture cap;
    auto store = PrefsStore::Open(folder);
    ASSERT_EQ(cap.Lines().size(), 1u);
    EXPECT_NE(cap.Lines()[0].find(folder.string()), std::string::npos) << cap.Lines()[0];
    EXPECT_FALSE(store->IsPersistent());

    store->SetInt("k", 4);
    store->SetInt("k", 5);
    EXPECT_EQ(store->GetInt("k"), 5);
    EXPECT_EQ(cap.Lines().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Folders, UnwritableFolder,
                         testing::Values("file/settings", "file", "/proc/brikolt-settings/data"));

TEST(PrefsStore, FailedWriteIsLoggedOnceAndTheStoreGoesOnInMemory) {
    TempDir dir;
    auto store = PrefsStore::Open(dir.Path());
    store->SetInt("before", 1);
    // Pull the table from under the open connection: its next write fails.
    ExecSql(store->FilePath(), "DROP TABLE prefs");

    Log::Capture cap;
    store->SetInt("after", 2);
    ASSERT_EQ(cap.Lines().size(), 1u);
    EXPECT_NE(cap.Lines()[0].find(store->FilePath().string()), std::string::npos) << cap.Lines()[0];
    EXPECT_NE(cap.Lines()[0].find("'after'"), std::string::npos) << cap.Lines()[0];
    EXPECT_FALSE(store->IsPersistent());

    store->SetInt("later", 3);
    store->SetInt("before", 4);
    EXPECT_EQ(cap.Lines().size(), 1u);
    EXPECT_EQ(store->GetInt("after"), 2);
    EXPECT_EQ(store->GetInt("later"), 3);
    EXPECT_EQ(store->GetInt("before"), 4);
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

// A full disk or a file-size limit at start: what is stored is still read, and changes live in
// memory for the run. Run in a child, since the limit is the whole process's.
TEST(PrefsStore, AFileSizeLimitAtStartStillReadsStoredProgress) {
    Testing::TempDir dir;
    PrefsStore::Open(dir.Path())->SetInt("currentLevel", 5);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit none{0, 0};
        setrlimit(RLIMIT_FSIZE, &none);
        Log::Capture cap;
        auto store = PrefsStore::Open(dir.Path());
        const int stored = store->GetInt("currentLevel");
        store->SetInt("currentLevel", 6);
        const bool oneLine =
            cap.Lines().size() == 1 && cap.Lines()[0].find("read the stored settings") != std::string::npos;
        if (store->IsPersistent()) _exit(90);
        if (!oneLine) _exit(80);
        if (store->GetInt("currentLevel") != 6) _exit(70);
        _exit(stored);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 5) << "90: still persistent; 80: not the one log line; 70: change not kept";
    EXPECT_EQ(PrefsStore::Open(dir.Path())->GetInt("currentLevel"), 5) << "nothing was written under the limit";
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

// A read-only folder holding prefs.db and a -wal with newer progress but no -shm (a crash
// left it, then the folder lost its write permission): the newer progress is read. Root
// ignores permissions, so the child reads as nobody.
TEST(PrefsStore, AReadOnlyFolderWithAWalAndNoShmReadsTheNewerProgress) {
    Testing::TempDir dir;
    const std::filesystem::path data = dir.Path() / "data";
    std::filesystem::create_directories(data);
    const std::filesystem::path file = data / "prefs.db";
    ExecSql(file, "PRAGMA journal_mode=WAL; CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
                  "INSERT INTO prefs VALUES('currentLevel', 3)");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    ASSERT_EQ(sqlite3_exec(db, "UPDATE prefs SET value = 7 WHERE key = 'currentLevel'", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    std::filesystem::remove(data / "prefs.db-shm");
    ASSERT_TRUE(std::filesystem::exists(data / "prefs.db-wal"));
    std::filesystem::permissions(dir.Path(), std::filesystem::perms(0755));
    std::filesystem::permissions(data, std::filesystem::perms(0555));

    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(90);
        Log::Capture cap;
        auto store = PrefsStore::Open(data);
        const bool oneLine =
            cap.Lines().size() == 1 && cap.Lines()[0].find("read the stored settings" + std::string(";")) !=
                                           std::string::npos;
        if (!oneLine) _exit(80);
        _exit(store->GetInt("currentLevel"));
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 7) << "90: could not become nobody; 80: not the one plain log line; 3: stale";
    EXPECT_FALSE(std::filesystem::exists(data / "prefs.db-shm")) << "nothing was written to the folder";
    std::filesystem::permissions(data, std::filesystem::perms(0755));
}

// A run that may not write its folder reads what is stored, writes nothing and says nothing.
TEST(PrefsStore, OpenReadOnlyReadsAndWritesNothing) {
    Testing::TempDir dir;
    PrefsStore::Open(dir.Path())->SetInt("currentLevel", 5);
    Log::Capture cap;
    auto store = PrefsStore::OpenReadOnly(dir.Path());
    EXPECT_EQ(store->GetInt("currentLevel"), 5);
    store->SetInt("currentLevel", 6);
    EXPECT_EQ(store->GetInt("currentLevel"), 6);
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_TRUE(cap.Lines().empty());
    EXPECT_EQ(PrefsStore::Open(dir.Path())->GetInt("currentLevel"), 5);
    EXPECT_TRUE(PrefsStore::OpenReadOnly(dir.Path() / "none")->All().empty());
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "none"));
}

}  // namespace
}  // namespace Engine
