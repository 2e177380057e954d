// Every shipped level, played from boot by nothing but the hint button, completes; so does one
// whose first move is wrong. All in this one process, one level after another.

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

#include <sstream>

#include "app/level_run/game_setup.h"
#include "app/headless_play.h"
#include "app/boot_scene.h"
#include "app/level_run/level_run.h"
#include "core/level/level_data.h"
#include "vocabulary/prefs_handler.h"
#include "vocabulary/variables.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/store/prefs.h"

namespace {

using namespace Zorvik::Brikolt;
using Zorvik::Brikolt::App::TapAction;

class DataFolder : public Zorvik::Brikolt::Testing::TempDir {
public:
    ~DataFolder() { Engine::Prefs::Use(nullptr); }
};

// A fresh install playing level `number`, as play --headless --hints does.
Zorvik::Brikolt::App::LevelRunResult PlayWithHints(int number, const std::vector<TapAction>& first, std::string& said) {
    DataFolder data;
    Engine::Prefs::Open(data.Path());
    PrefsHandler::DefaultValuesInitialize();
    Engine::Prefs::SetInt(PrefsHandler::CurrentLevel, number - 1);
    Engine::Prefs::SetInt(PrefsHandler::CurrentLevelNumber, number);
    auto level = Engine::Resources::Load<LevelData>("Level/Level-" + std::to_string(number));
    EXPECT_TRUE(level) << Engine::Resources::LastError();
    if (!level) return {};
    Zorvik::Brikolt::App::GrantHintPower(*level);
    Zorvik::Brikolt::App::LevelRunOptions options;
    options.scenes = Zorvik::Brikolt::App::GameScenes(data.Path());
    options.hints = true;
    std::ostringstream messages;
    Engine::Log::Capture log;
    Zorvik::Brikolt::App::LevelRunResult result = Zorvik::Brikolt::App::RunLevel(options, first, messages);
    said = messages.str();
    for (const std::string& line : log.Lines()) said += line + "\n";
    return result;
}

// The first piece of the second step, tapped before anything else: a right piece too early.
std::vector<TapAction> WrongFirstMove(int number) {
    auto level = Engine::Resources::Load<LevelData>("Level/Level-" + std::to_string(number));
    if (!level || level->solution.size() < 2) return {};
    TapAction tap;
    tap.seconds = 0.5;
    tap.kind = TapAction::Kind::TapPiece;
    tap.propIndex = level->solution[1].progressList.front().propIndex;
    return {tap};
}

TEST(EveryShippedLevel, CompletesByTheHintButtonAloneAndAfterAWrongFirstMove) {
    std::string error;
    ASSERT_TRUE(Zorvik::Brikolt::App::SetUpGame(error)) << error;
    for (int number = 1; number <= Variables::TotalLevel; ++number) {
        std::string said;
        Zorvik::Brikolt::App::LevelRunResult result = PlayWithHints(number, {}, said);
        EXPECT_EQ(result.outcome, "complete") << "level " << number << "\n" << said;
        EXPECT_GE(result.hints, 1) << "level " << number;

        std::vector<TapAction> wrong = WrongFirstMove(number);
        if (wrong.empty()) continue;
        result = PlayWithHints(number, wrong, said);
        EXPECT_EQ(result.outcome, "complete") << "level " << number << " after a wrong first move\n" << said;
    }
}

}  // namespace
