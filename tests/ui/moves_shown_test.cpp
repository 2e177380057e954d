// The moves left as the HUD shows them, through a real level played from boot: the budget at the
// start, one less for every counted tap, one more for every undo, never below zero.

#include <gtest/gtest.h>

#include <sstream>

#include "app/boot_scene.h"
#include "app/level_run/game_setup.h"
#include "app/level_run/level_run.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/store/prefs.h"
#include "engine/ui/text.h"
#include "tests/support/tap_action.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace Zorvik::Brikolt;
using Zorvik::Brikolt::App::TapAction;

using Zorvik::Brikolt::Testing::Action;

// What the HUD's moves line reads after `frames` frames of level 9 (three moves, three pieces
// asleep, no tutorial), or why it cannot be read.
std::string MovesShown(std::vector<TapAction> actions, int frames) {
    Testing::TempDir data;
    std::string error;
    if (!App::SetUpGame(error)) return error;
    App::StartProgress({data.Path(), 9});
    App::LevelRunOptions options;
    options.scenes = App::GameScenes(data.Path());
    options.frames = frames;
    std::string shown = "no moves line on screen";
    options.atEnd = [&] {
        Engine::ObjectRef line = Engine::Runtime::Current()->FindObject("MovesText");
        if (!line || !line->ActiveInHierarchy()) return;
        if (const Engine::Text* text = line->GetComponent<Engine::Text>()) shown = text->text;
    };
    std::ostringstream messages;
    Engine::Log::Capture quiet;
    App::RunLevel(options, actions, messages);
    Engine::Prefs::Use(nullptr);
    return shown;
}

const auto kTap = TapAction::Kind::TapPiece;
const auto kUndo = TapAction::Kind::Undo;

}  // namespace

TEST(MovesShown, FollowTheBudgetThroughTapsAndUndos) {
    struct Case {
        const char* what;
        std::vector<TapAction> actions;
        const char* shown;
    };
    const Case cases[] = {
        {"untouched", {}, "Moves 3"},
        {"one tap", {Action(0.5, kTap, 0)}, "Moves 2"},
        {"a tap undone", {Action(0.5, kTap, 0), Action(2.0, kUndo)}, "Moves 3"},
        {"a wake and a fling of one piece", {Action(0.5, kTap, 0), Action(1.5, kTap, 0)}, "Moves 1"},
        {"the whole budget", {Action(0.5, kTap, 0), Action(1.5, kTap, 1), Action(2.5, kTap, 2)}, "Moves 0"},
        {"past the budget", {Action(0.5, kTap, 0), Action(1.5, kTap, 1), Action(2.5, kTap, 2), Action(3.0, kTap, 0)},
         "Moves 0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MovesShown(c.actions, 600), c.shown) << c.what;
    }
}
