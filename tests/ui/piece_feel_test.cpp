// What a tap feels like, seen through real levels played from boot: a landing leaves a puff
// (and a knock), a flung piece fades as it flies, an undo leaves a fading ghost behind, and a
// pressed piece glows gold while a sleeping one stays flat and an awake one is shaded.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "app/boot_scene.h"
#include "app/level_run/game_setup.h"
#include "app/level_run/level_run.h"
#include "core/interactable_prop.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime.h"
#include "engine/store/prefs.h"
#include "tests/support/tap_action.h"
#include "tests/support/temp_dir.h"
#include "ui/landing_feel.h"
#include "ui/piece_looks.h"

namespace {

using namespace Zorvik::Brikolt;
using Zorvik::Brikolt::App::TapAction;

using Zorvik::Brikolt::Testing::Action;

// Plays `level` for exactly `frames` frames, then hands the live runtime to `inspect`.
void AtFrame(int level, std::vector<TapAction> actions, int frames,
             const std::function<void(Engine::Runtime&)>& inspect) {
    Zorvik::Brikolt::Testing::TempDir data;
    std::string error;
    ASSERT_TRUE(Zorvik::Brikolt::App::SetUpGame(error)) << error;
    Zorvik::Brikolt::App::StartProgress({data.Path(), level});
    Zorvik::Brikolt::App::LevelRunOptions options;
    options.scenes = Zorvik::Brikolt::App::GameScenes(data.Path());
    options.frames = frames;
    options.atEnd = [&] { inspect(*Engine::Runtime::Current()); };
    std::ostringstream messages;
    Engine::Log::Capture quiet;
    Zorvik::Brikolt::App::RunLevel(options, actions, messages);
    Engine::Prefs::Use(nullptr);
}

InteractableProp& Piece(Engine::Runtime& runtime, int index) {
    for (InteractableProp* prop : runtime.FindComponents<InteractableProp>()) {
        if (prop->propIndex == index) return *prop;
    }
    throw std::runtime_error("no such piece");
}

int CountNamed(Engine::Runtime& runtime, std::string_view suffix) {
    int count = 0;
    for (const Engine::MeshRenderer* renderer : runtime.FindComponents<Engine::MeshRenderer>()) {
        if (renderer->Object().Name().ends_with(suffix)) ++count;
    }
    return count;
}

const LandingFeel& Feel(Engine::Runtime& runtime) { return *runtime.FindComponents<LandingFeel>().front(); }

const auto kTap = TapAction::Kind::TapPiece;

}  // namespace

TEST(PieceFeel, TheCrateOfLevelOneLandsWithAPuffOnlyWhenItComesDown) {
    // Untapped, it hangs: no puff. Tapped at 0.5 s, it is down on its stand by frame 350.
    AtFrame(1, {}, 350, [](Engine::Runtime& runtime) { EXPECT_TRUE(Feel(runtime).Puffs().empty()); });
    AtFrame(1, {Action(0.5, kTap)}, 350, [](Engine::Runtime& runtime) {
        ASSERT_EQ(Feel(runtime).Puffs().size(), 1u);
        const LandingFeel::Puff& puff = Feel(runtime).Puffs().front();
        EXPECT_GT(puff.strength, 0.15f) << "a real fall, louder than the quietest knock";
        EXPECT_LT(puff.at.y, Piece(runtime, 0).Object().Position().y) << "the dust comes out under it";
    });
}

TEST(PieceFeel, AFlungPieceFadesAsItFlies) {
    // Level 2's plank: woken at 1 s, flung at 2 s (frame 372), in the pit at frame 407.
    const std::vector<TapAction> taps{Action(1.0, kTap), Action(2.0, kTap)};
    AtFrame(2, taps, 371, [](Engine::Runtime& runtime) { EXPECT_EQ(Piece(runtime, 0).propMesh->opacity, 1.0f); });
    AtFrame(2, taps, 400, [](Engine::Runtime& runtime) {
        const float opacity = Piece(runtime, 0).propMesh->opacity;
        EXPECT_GT(opacity, 0.0f);
        EXPECT_LT(opacity, 0.7f);
    });
    // Caught by the pit and off its carrier, it is shown whole again: it is what failed.
    AtFrame(2, taps, 420, [](Engine::Runtime& runtime) { EXPECT_EQ(Piece(runtime, 0).propMesh->opacity, 1.0f); });
}

TEST(PieceFeel, AnUndoLeavesAGhostThatFades) {
    const std::vector<TapAction> taps{Action(0.5, kTap), Action(1.5, TapAction::Kind::Undo)};
    AtFrame(1, taps, 345, [](Engine::Runtime& runtime) { EXPECT_EQ(CountNamed(runtime, "-Ghost"), 1); });
    AtFrame(1, taps, 380, [](Engine::Runtime& runtime) { EXPECT_EQ(CountNamed(runtime, "-Ghost"), 0); });
}

TEST(PieceFeel, PressedPiecesGlowGoldAndAwakeOnesAreShaded) {
    AtFrame(2, {Action(1.0, kTap)}, 340, [](Engine::Runtime& runtime) {
        InteractableProp& awake = Piece(runtime, 0);
        InteractableProp& sleeping = Piece(runtime, 1);
        EXPECT_GT(awake.propMesh->shade, 0.0f);
        EXPECT_EQ(sleeping.propMesh->shade, 0.0f);
        EXPECT_TRUE(awake.propMesh->shadow && sleeping.propMesh->shadow);
        EXPECT_FALSE(sleeping.propMesh->outlineColor);
        sleeping.OnHover(true);
        runtime.RunFrames(1);
        const PieceLooks& looks = *runtime.FindComponents<PieceLooks>().front();
        EXPECT_EQ(sleeping.propMesh->outlineColor, looks.pressColor);
        sleeping.OnHoverExit(true);
        runtime.RunFrames(1);
        EXPECT_FALSE(sleeping.propMesh->outlineColor);
    });
}
