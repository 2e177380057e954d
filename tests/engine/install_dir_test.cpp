#include "engine/install_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Zorvik::Brikolt::Testing::TempDir;

void Touch(const fs::path& file, const std::string& text = {}) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// A source tree with levels/ at root/src, and a cache at `cacheDir` naming it for `project`.
void BuildFolder(const fs::path& root, const fs::path& cacheDir, const std::string& project = "Brikolt") {
    fs::create_directories(root / "src/levels");
    Touch(root / cacheDir / "CMakeCache.txt",
          "CMAKE_HOME_DIRECTORY:INTERNAL=" + (root / "src").string() + "\n" + project +
              "_SOURCE_DIR:STATIC=" + (root / "src").string() + "\n");
}

TEST(ShippedDirs, FoundWhereTheProgramAndItsBuildSay) {
    struct Case {
        std::string name;
        std::vector<fs::path> levelDirs;  // folders given a levels/ under the root
        std::string cacheAt;              // where a CMakeCache.txt of the game sits ("": none)
        std::string project;              // whose cache it is
        fs::path program;                 // the program's folder, under the root
        fs::path installed;               // the configured data folder relative to the program
        bool found;
        fs::path assets;                  // under the root
        fs::path audio;
    };
    const std::vector<Case> cases{
        {"an installed copy", {"usr/share/brikolt"}, "", "Brikolt", "usr/bin", "../share/brikolt", true,
         "usr/share/brikolt", "usr/share/brikolt/audio"},
        {"Debian's games layout", {"usr/share/games/brikolt"}, "", "Brikolt", "usr/games", "../share/games/brikolt",
         true, "usr/share/games/brikolt", "usr/share/games/brikolt/audio"},
        {"a moved prefix", {"moved/share/games/brikolt"}, "", "Brikolt", "moved/games", "../share/games/brikolt",
         true, "moved/share/games/brikolt", "moved/share/games/brikolt/audio"},
        {"the build folder itself", {}, "build", "Brikolt", "build", "../share/brikolt", true, "src", "build/audio"},
        {"a test deep in the build folder", {}, "build", "Brikolt", "build/tests/engine/audio", "../share/brikolt",
         true, "src", "build/audio"},
        {"an installed copy inside a build folder", {"build/stage/share/brikolt"}, "build", "Brikolt",
         "build/stage/bin", "../share/brikolt", true, "build/stage/share/brikolt", "build/stage/share/brikolt/audio"},
        {"another project's build folder", {}, "build", "Other", "build", "../share/brikolt", false, "share/brikolt",
         "share/brikolt/audio"},
        {"a cache too far above", {}, "build", "Brikolt", "build/a/b/c/d/e", "../share/brikolt", false,
         "build/a/b/c/d/share/brikolt", "build/a/b/c/d/share/brikolt/audio"},
        {"a copy on its own", {}, "", "Brikolt", "copy/games", "../share/games/brikolt", false,
         "copy/share/games/brikolt", "copy/share/games/brikolt/audio"},
    };
    for (const auto& c : cases) {
        TempDir root;
        for (const auto& dir : c.levelDirs) fs::create_directories(root.Path() / dir / "levels");
        if (!c.cacheAt.empty()) BuildFolder(root.Path(), c.cacheAt, c.project);
        fs::create_directories(root.Path() / c.program);
        const auto dirs = Engine::FindShippedDirs(root.Path() / c.program, c.installed);
        EXPECT_EQ(dirs.found, c.found) << c.name;
        EXPECT_EQ(dirs.assets, root.Path() / c.assets) << c.name;
        EXPECT_EQ(dirs.audio, root.Path() / c.audio) << c.name;
    }
}

// The nearest cache decides, so a build folder nested in another project's is still ours, and
// ours nested in another's build is not mistaken for it.
TEST(ShippedDirs, TheNearestCacheDecides) {
    TempDir root;
    BuildFolder(root.Path(), "outer", "Other");
    BuildFolder(root.Path(), "outer/ours", "Brikolt");
    EXPECT_TRUE(Engine::FindShippedDirs(root.Path() / "outer/ours", "../share/brikolt").found);
    fs::create_directories(root.Path() / "outer/bin");
    EXPECT_FALSE(Engine::FindShippedDirs(root.Path() / "outer/bin", "../share/brikolt").found);
}

// A cache naming a source tree that is gone is no way to the files.
TEST(ShippedDirs, ACacheWhoseSourceTreeIsGoneFindsNothing) {
    TempDir root;
    BuildFolder(root.Path(), "build");
    fs::remove_all(root.Path() / "src");
    EXPECT_FALSE(Engine::FindShippedDirs(root.Path() / "build", "../share/brikolt").found);
}

}  // namespace
