// The level files that ship with the game load as the game loads them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/level/level_loader.h"
#include "engine/assets.h"
#include "level_test_support.h"

using namespace Zorvik::Brikolt;

// Walks the folder instead of a fixed list, so a new level is covered once its file is there. The
// solution's pieces need no check here, because the loader refuses a step that names an unknown
// propIndex.
TEST(ShippedLevels, EveryLevelFileLoadsAndItsSolutionTouchesOnlyItsPieces) {
    LevelContext context = Testing::GameContext();
    ASSERT_FALSE(context.layers.empty());
    std::string error;

    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Engine::AssetPath("levels"))) {
        if (entry.path().extension() != ".json") continue;
        ++count;
        auto level = LoadLevelFile(entry.path(), context, error);
        ASSERT_TRUE(level) << error;
        EXPECT_FALSE(level->solution.empty()) << entry.path() << ": the hint button needs a solution";
        EXPECT_GE(level->totalMoves, 1) << entry.path();
    }
    // Without a minimum, an empty folder would pass, since the loop body would not run.
    EXPECT_GE(count, 3);
}

TEST(ShippedLevels, TheExampleInTheSchemaIsAValidLevel) {
    std::ifstream in(Engine::AssetPath("levels/README.md"));
    std::stringstream text;
    text << in.rdbuf();
    std::string readme = text.str();
    std::size_t start = readme.find("```json\n");
    ASSERT_NE(start, std::string::npos);
    // Steps over the opening fence: three backticks, "json" and the newline make 8 characters.
    start += 8;
    std::string example = readme.substr(start, readme.find("```", start) - start);
    std::string error;
    EXPECT_TRUE(ParseLevel(example, "levels/README.md", Testing::GameContext(), error)) << error;
}
