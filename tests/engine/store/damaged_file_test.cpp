/*
 * Gives PrefsStore::Open files it cannot use: random bytes, cut or overwritten databases, and
 * valid databases whose tables have the wrong shape. The damaged file has to be kept byte for byte
 * under a new name while an empty, persistent store takes its place, with one log line naming both
 * paths. A table of named cases feeds the main test, which writes the bytes, opens the folder, and
 * then opens it again to see that the replacement is sound. Two further tests cover the companion
 * files and damage that happens twice.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/log.h"
#include "engine/store/prefs_store.h"
#include "tests/engine/store/test_files.h"

namespace Engine {
namespace {

using Testing::NamesStartingWith;
using Testing::ReadBytes;
using Testing::TempDir;
using Testing::WriteBytes;

// The same seed gives the same bytes on every run, so a failure can be repeated. The cast keeps
// the low eight bits of each 32-bit number.
std::string RandomBytes(std::size_t size, unsigned seed) {
    std::mt19937 rng(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(rng());
    return bytes;
}

// A settings file as this game writes it, with a few pages' worth of rows.
std::string RealDatabase() {
    TempDir dir;
    auto store = PrefsStore::Open(dir.Path());
    for (int i = 0; i < 300; ++i) store->SetInt("level." + std::to_string(i) + ".best", i);
    // Closed before the file is read: with the connection open, rows could still be in a companion
    // file instead of prefs.db.
    store.reset();
    return ReadBytes(dir.Path() / "prefs.db");
}

std::string DatabaseFrom(const char* sql) {
    TempDir dir;
    Testing::ExecSql(dir.Path() / "other.db", sql);
    return ReadBytes(dir.Path() / "other.db");
}

// Holds a function instead of the bytes, so a database is built only when its case runs, not while
// the table is being initialised. Lambdas fit the plain pointer because they capture nothing.
struct DamageCase {
    const char* name;
    std::string (*bytes)();
};

const DamageCase kDamageCases[] = {
    {"RandomBytes", [] { return RandomBytes(3000, 7); }},
    {"TruncatedToHalf",
     [] {
         std::string db = RealDatabase();
         return db.substr(0, db.size() / 2);
     }},
    {"TruncatedToHeader", [] { return RealDatabase().substr(0, 100); }},
    {"ScribbledPage",
     [] {
         std::string db = RealDatabase();
         const std::string junk = RandomBytes(4096, 11);
         // The offset is counted back from the end, so the file must have at least 4096 bytes;
         // with fewer, the unsigned subtraction would wrap and replace would throw.
         db.replace(db.size() - 4096, 4096, junk);  // the last page: part of the table or its index
         return db;
     }},
    {"ForeignTable",
     [] {
         // A sound database, but without a prefs table: being readable by SQLite is not enough to
         // be accepted.
         return DatabaseFrom("CREATE TABLE settings(name TEXT, value INTEGER); INSERT INTO settings VALUES ('a', 1)");
     }},
    {"PrefsWithTextValues", [] { return DatabaseFrom("CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT)"); }},
    {"PrefsWithoutPrimaryKey", [] { return DatabaseFrom("CREATE TABLE prefs(key TEXT, value INTEGER NOT NULL)"); }},
    {"PrefsWithNullableValues", [] { return DatabaseFrom("CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER)"); }},
    {"PrefsWithExtraColumn",
     [] { return DatabaseFrom("CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL, note TEXT)"); }},
};

// The moved-aside copies of prefs.db itself, not their -wal/-shm companions.
std::vector<std::string> AsideNames(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (std::string& name : NamesStartingWith(dir, "prefs.db.damaged-")) {
        // Companions keep their suffix after the move, so without this filter one damaged database
        // could count as several.
        if (!name.ends_with("-wal") && !name.ends_with("-shm") && !name.ends_with("-journal")) names.push_back(name);
    }
    return names;
}

class DamagedFile : public testing::TestWithParam<DamageCase> {};

TEST_P(DamagedFile, IsMovedAsideIntactAndAFreshStoreStarts) {
    TempDir dir;
    const std::filesystem::path file = dir.Path() / "prefs.db";
    const std::string original = GetParam().bytes();
    WriteBytes(file, original);

    // Starts only now because some cases open a store of their own to make their bytes, and its
    // log lines must not count here.
    Log::Capture cap;
    auto store = PrefsStore::Open(dir.Path());

    const std::vector<std::string> aside = AsideNames(dir.Path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(Testing::HoldsBytes(dir.Path() / aside[0], original));
    ASSERT_EQ(cap.Lines().size(), 1u);
    const std::string& line = cap.Lines()[0];
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    // The trailing space matters: the moved file's path begins with this same path, so without the
    // space the moved name alone would satisfy the check.
    EXPECT_NE(line.find(file.string() + " "), std::string::npos) << line;
    EXPECT_NE(line.find((dir.Path() / aside[0]).string()), std::string::npos) << line;

    EXPECT_TRUE(store->IsPersistent());
    EXPECT_TRUE(store->All().empty());
    store->SetInt("after", 9);
    // The store is released first, so the value read below comes from the file and not from this
    // instance.
    store.reset();

    Log::Capture reopenCap;
    EXPECT_EQ(PrefsStore::Open(dir.Path())->GetInt("after"), 9);
    EXPECT_TRUE(reopenCap.Lines().empty());
    // Still one copy: the replacement was accepted as healthy and not moved aside in turn.
    EXPECT_EQ(AsideNames(dir.Path()).size(), 1u);
}

// The case names become part of the test names, which is why they are made of letters only.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedFile, testing::ValuesIn(kDamageCases),
                         [](const testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

TEST(DamagedFileSiblings, WalAndShmTravelWithTheFile) {
    TempDir dir;
    const std::string wal = RandomBytes(5000, 21);
    WriteBytes(dir.Path() / "prefs.db", RandomBytes(3000, 20));
    WriteBytes(dir.Path() / "prefs.db-wal", wal);
    WriteBytes(dir.Path() / "prefs.db-shm", RandomBytes(100, 22));  // only an index: SQLite may rebuild it

    auto store = PrefsStore::Open(dir.Path());

    const std::vector<std::string> aside = AsideNames(dir.Path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(Testing::HoldsBytes(dir.Path() / (aside[0] + "-wal"), wal));
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / (aside[0] + "-shm")));
    // A missing file reads as empty and also differs from the 5000 bytes, so this passes whether
    // or not the fresh store has a -wal of its own.
    EXPECT_FALSE(Testing::HoldsBytes(dir.Path() / "prefs.db-wal", wal));  // the fresh file did not adopt it
    EXPECT_TRUE(store->IsPersistent());
}

TEST(DamagedFileSiblings, SecondDamageGetsItsOwnName) {
    TempDir dir;
    const std::string first = RandomBytes(3000, 1);
    // A different seed from the first, so the checks below can tell which copy is which.
    const std::string second = RandomBytes(3000, 2);

    WriteBytes(dir.Path() / "prefs.db", first);
    PrefsStore::Open(dir.Path()).reset();
    WriteBytes(dir.Path() / "prefs.db", second);  // within the same second, as a rule
    // Begins after the first damage was handled, so only the second one's line is counted.
    Log::Capture cap;
    PrefsStore::Open(dir.Path()).reset();

    const std::vector<std::string> aside = AsideNames(dir.Path());
    ASSERT_EQ(aside.size(), 2u);
    // Names sort by time, then by "-2": the older file comes first.
    EXPECT_TRUE(Testing::HoldsBytes(dir.Path() / aside[0], first));
    EXPECT_TRUE(Testing::HoldsBytes(dir.Path() / aside[1], second));
    ASSERT_EQ(cap.Lines().size(), 1u);
}

}  // namespace
}  // namespace Engine
