// The shipped levels: every file is valid, and its own solution, played on the real game from
// boot through the pointer, completes with exactly the level's move budget.

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/boot_scene.h"
#include "app/level_run/game_setup.h"
#include "app/level_run/level_run.h"
#include "app/level_run/solution_taps.h"
#include "core/level/level_loader.h"
#include "core/level/validate.h"
#include "vocabulary/prefs_handler.h"
#include "vocabulary/variables.h"
#include "engine/assets.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/store/prefs.h"

namespace {

using namespace Zorvik::Brikolt;

std::filesystem::path LevelFile(int number) {
    return Engine::AssetPath("levels/Level-" + std::to_string(number) + ".json");
}

LevelContext GameContext() {
    std::string error;
    std::optional<LevelContext> context = Brikolt::App::SetUpGame(error);
    EXPECT_TRUE(context) << error;
    return context.value_or(LevelContext{});
}

// A data folder of its own: the game keeps its stored settings and outboxes there.
// The store is let go before its folder is removed.
class DataFolder : public Brikolt::Testing::TempDir {
public:
    ~DataFolder() { Engine::Prefs::Use(nullptr); }
};

TEST(ShippedLevelFiles, RunFromOneToTheLastLevelWithoutGapsAndAllValidate) {
    LevelContext context = GameContext();
    std::ostringstream out, err;
    EXPECT_EQ(ValidateLevels({}, context, out, err), 0) << err.str();
    EXPECT_TRUE(std::filesystem::exists(LevelFile(Variables::TotalLevel)));
    EXPECT_FALSE(std::filesystem::exists(LevelFile(Variables::TotalLevel + 1)));
}

class ShippedLevel : public ::testing::TestWithParam<int> {};

TEST_P(ShippedLevel, ItsOwnSolutionCompletesWithinTheMoveBudget) {
    const int number = GetParam();
    LevelContext context = GameContext();
    std::string error;
    auto level = LoadLevelFile(LevelFile(number), context, error);
    ASSERT_TRUE(level) << error;
    ASSERT_FALSE(level->solution.empty());

    DataFolder data;
    ASSERT_FALSE(data.Path().empty());
    Brikolt::App::StartProgress({data.Path(), number});
    Engine::Resources::ClearCache();

    Brikolt::App::LevelRunOptions options;
    options.scenes = Brikolt::App::GameScenes(data.Path());
    options.source = level->file;
    std::ostringstream messages;
    Engine::Log::Capture log;  // the game's chatter, shown only when the level goes wrong
    Brikolt::App::LevelRunResult result = Brikolt::App::RunLevel(options, Brikolt::App::SolutionTaps(*level), messages);
    std::string said;
    for (const std::string& line : log.Lines()) said += line + "\n";
    EXPECT_EQ(result.outcome, "complete") << said;
    EXPECT_EQ(result.moves, level->totalMoves);
    EXPECT_TRUE(messages.str().empty()) << messages.str();
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, ShippedLevel, ::testing::Range(1, Variables::TotalLevel + 1),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

}  // namespace
