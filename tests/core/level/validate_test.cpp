/*
 * Runs ValidateLevels on level files written to a temporary folder and compares its exit code and
 * both output streams. The fixture points BRIKOLT_ASSETS_DIR at that folder, so a run with an
 * empty file list looks for levels there. Problems go to the error stream, one line each, and the
 * closing count goes to the output stream.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>

#include "core/level/validate.h"
#include "level_test_support.h"

using namespace Zorvik::Brikolt;

namespace {

// An assets folder of our own for the duration of a test.
class ValidateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The random suffix keeps test processes running at the same time out of each other's
        // folders.
        m_dir = std::filesystem::temp_directory_path() / ("brikolt-validate-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(m_dir / "levels");
        // Copied into a string before setenv, which may invalidate the pointer getenv returned.
        if (const char* previous = std::getenv("BRIKOLT_ASSETS_DIR")) m_previous = previous;
        setenv("BRIKOLT_ASSETS_DIR", m_dir.c_str(), 1);
    }
    // Puts the variable back as it was, telling one that was unset from one that was set to an
    // empty text.
    void TearDown() override {
        if (m_previous) {
            setenv("BRIKOLT_ASSETS_DIR", m_previous->c_str(), 1);
        } else {
            unsetenv("BRIKOLT_ASSETS_DIR");
        }
        std::filesystem::remove_all(m_dir);
    }

    std::filesystem::path Write(const std::string& name, const std::string& text) {
        std::filesystem::path file = m_dir / "levels" / name;
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the validator reads it. An existing file of that name is overwritten.
        std::ofstream(file) << text;
        return file;
    }
    std::filesystem::path Good(const std::string& name) { return Write(name, Testing::SmallLevel().dump()); }
    std::filesystem::path Bad(const std::string& name) {
        return Write(name, Testing::Patched(R"([{"op": "remove", "path": "/totalMoves"}])"));
    }

    int Run(const std::vector<std::filesystem::path>& files) {
        return ValidateLevels(files, Testing::TestContext(), m_out, m_err);
    }

    std::filesystem::path m_dir;
    std::optional<std::string> m_previous;
    std::ostringstream m_out, m_err;
};

}  // namespace

TEST_F(ValidateTest, GoodFilesPassQuietly) {
    EXPECT_EQ(Run({Good("Level-1.json"), Good("Level-2.json")}), 0);
    EXPECT_EQ(m_err.str(), "");
    EXPECT_EQ(m_out.str(), "2 level files checked, 0 problems\n");
}

TEST_F(ValidateTest, EachBadFileGetsItsLineAndTheExitCodeIsOne) {
    auto bad = Bad("one.json");
    auto missing = m_dir / "levels" / "none.json";
    EXPECT_EQ(Run({bad, Good("two.json"), missing}), 1);
    EXPECT_EQ(m_err.str(), bad.string() + ": $.totalMoves: missing\n" + missing.string() + ": $: cannot be read\n");
    EXPECT_EQ(m_out.str(), "3 level files checked, 2 problems\n");
}

TEST_F(ValidateTest, WithoutFilesChecksTheShippedLevelsInNumberOrder) {
    for (int i = 1; i <= 10; ++i) Good("Level-" + std::to_string(i) + ".json");
    // Replaces the good file written by the loop. Sorting by name would put Level-10 before
    // Level-9; the expected lines need 9 first.
    auto nine = Bad("Level-9.json");
    auto ten = Bad("Level-10.json");
    Write("notes.txt", "not a level");
    EXPECT_EQ(Run({}), 1);
    EXPECT_EQ(m_err.str(), nine.string() + ": $.totalMoves: missing\n" + ten.string() + ": $.totalMoves: missing\n");
    // The count of 10 shows that notes.txt was passed over.
    EXPECT_EQ(m_out.str(), "10 level files checked, 2 problems\n");
}

TEST_F(ValidateTest, ShippedLevelsMustRunWithoutGapsUnderNamesTheGameLoads) {
    Good("Level-1.json");
    Good("Level-3.json");
    // The content is valid and only the name is wrong. The padded file neither fills the gap at 2
    // nor enters the count, which covers just levels 1 and 3.
    auto padded = Good("Level-02.json");
    EXPECT_EQ(Run({}), 1);
    EXPECT_EQ(m_err.str(), padded.string() + ": $: is never loaded: level files are named Level-<number>.json\n" +
                               (m_dir / "levels" / "Level-2.json").string() +
                               ": $: missing: the levels must run from Level-1 without gaps\n");
    EXPECT_EQ(m_out.str(), "2 level files checked, 2 problems\n");
}

TEST_F(ValidateTest, AnEmptyLevelsFolderIsAProblem) {
    EXPECT_EQ(Run({}), 1);
    EXPECT_EQ(m_err.str(), (m_dir / "levels").string() + ": $: holds no Level-<number>.json files\n");
    // A single problem is written in the singular.
    EXPECT_EQ(m_out.str(), "0 level files checked, 1 problem\n");
}
