// Replacing a file whole: a writer killed at any moment leaves the old file or the new one,
// never a mix, and a failed write leaves nothing behind.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/store/atomic_file.h"
#include "tests/support/temp_dir.h"

namespace {

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(AtomicFile, ReplacesTheFileAndKeepsItsPermissions) {
    Zorvik::Brikolt::Testing::TempDir dir;
    const auto file = dir.Path() / "Level-1.json";
    std::string error;
    ASSERT_TRUE(Engine::WriteFileAtomically(file, "old\n", error)) << error;
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    ASSERT_TRUE(Engine::WriteFileAtomically(file, "new\n", error)) << error;
    EXPECT_EQ(Read(file), "new\n");
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1) << "no temporary file left";
}

TEST(AtomicFile, AFailedWriteSaysWhereAndLeavesNothing) {
    Zorvik::Brikolt::Testing::TempDir dir;
    std::string error;
    EXPECT_FALSE(Engine::WriteFileAtomically(dir.Path() / "missing" / "Level-1.json", "x", error));
    EXPECT_NE(error.find("missing/Level-1.json"), std::string::npos) << error;
    // A folder where the file should be: the rename fails and the temporary file goes.
    std::filesystem::create_directory(dir.Path() / "taken");
    std::filesystem::create_directory(dir.Path() / "taken" / "inner");
    EXPECT_FALSE(Engine::WriteFileAtomically(dir.Path() / "taken", "x", error));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(AtomicFile, AWriterKilledMidwayLeavesTheOldFileWhole) {
    Zorvik::Brikolt::Testing::TempDir dir;
    const auto file = dir.Path() / "Level-1.json";
    const std::string old = "{ \"totalMoves\": 1 }\n";
    std::string error;
    ASSERT_TRUE(Engine::WriteFileAtomically(file, old, error));
    // Big enough that a kill lands while it is being written or flushed.
    const std::string big(64u << 20, 'x');
    for (int delayMs : {0, 2, 10, 40}) {
        SCOPED_TRACE(delayMs);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::string ignored;
            (void)Engine::WriteFileAtomically(file, big, ignored);
            _exit(0);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        const std::string now = Read(file);
        EXPECT_TRUE(now == old || now == big) << "a file of " << now.size() << " bytes";
        if (now == big) {
            ASSERT_TRUE(Engine::WriteFileAtomically(file, old, error));
        }
    }
}
