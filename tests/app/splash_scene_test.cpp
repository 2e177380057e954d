// The loading screen's splash: pieces that rest on their shelf until knocked away, and the
// fountain whose pooled bodies come back, all gone when the game scene loads.

#include <gtest/gtest.h>

#include "app/screens/game_screens.h"
#include "app/splash_scene.h"
#include "engine/game_object.h"
#include "engine/input/pointer.h"
#include "engine/physics/camera.h"
#include "engine/physics/physics_layers.h"
#include "engine/runtime.h"
#include "mechanisms/pool/rigidbody_pool_emitter.h"
#include "mechanisms/splash/hit_and_run.h"
#include "mechanisms/splash/splash_input_manager.h"
#include "tests/support/press.h"
#include "vocabulary/event_manager.h"

using namespace Zorvik::Brikolt;

namespace {

// Builds the loading screen and the splash as the boot scene, with an empty game scene to switch
// to. The physics layers are named before the scene is built.
struct Splash : ::testing::Test {
    Splash() {
        Engine::PhysicsLayers::Configure({"Default", "Active", "Deactive", "TempLayer", "Ignore Raycast"});
        Engine::Pointer::Reset();
        runtime.Scenes().Register("Boot", [](Engine::Runtime& r) {
            Zorvik::Brikolt::App::Screens::BuildLoadingScreen(r);
            Zorvik::Brikolt::App::BuildSplash(r);
        });
        runtime.Scenes().Register("Game", [](Engine::Runtime&) {});
        runtime.Scenes().ActivateNow(0);
    }
    // Pointer state is static, so a press must not carry over into the next test.
    ~Splash() override { Engine::Pointer::Reset(); }

    void PressAt(Engine::Vec3 world) { Zorvik::Brikolt::Testing::PressAndRelease(runtime, world); }

    Engine::Runtime runtime;
};

}  // namespace

// The pieces must hold still for 120 frames before one is pressed; otherwise the later rise could
// not be put down to the knock.
TEST_F(Splash, PiecesRestUntilKnockedAwayAndNothingCounts) {
    int events = 0;
    // Counts the events the game raises for interactions and moves. The splash must leave both
    // silent, so the count stays 0 even after a piece is hit.
    auto a = EventManager::OnPropInteraction.Subscribe([&](std::optional<bool>, int) { ++events; });
    auto b = EventManager::OnRegisterMove.Subscribe([&](bool) { ++events; });
    EXPECT_FALSE(runtime.FindObject("LoadingBackdrop")->ActiveSelf()) << "the pieces show through";
    std::vector<HitAndRun*> pieces = runtime.FindComponents<HitAndRun>();
    ASSERT_EQ(pieces.size(), 6u);
    std::vector<Engine::Vec3> start;
    for (HitAndRun* piece : pieces) start.push_back(piece->Object().Position());
    runtime.RunFrames(120);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_LT(Engine::Length(pieces[i]->Object().Position() - start[i]), 0.05f)
            << "piece " << i << " settles where it stands";
    }

    HitAndRun& top = *pieces[3];
    PressAt(top.Object().Position());
    EXPECT_EQ(SplashInputManager::Instance->hitAndRun.Get(), &top);
    ASSERT_TRUE(top.Object().Parent()) << "riding a carrier";
    runtime.RunFrames(60);
    // Measured against the height at the start of the scene, and one unit is twenty times the
    // drift allowed while resting.
    EXPECT_GT(top.Object().Position().y, start[3].y + 1.0f) << "knocked up and away";
    EXPECT_EQ(events, 0);
    // The events are static and the handlers hold a reference to the local counter, so they must
    // be removed before it goes out of scope.
    EventManager::OnPropInteraction.Unsubscribe(a);
    EventManager::OnRegisterMove.Unsubscribe(b);
}

TEST_F(Splash, TheFountainReusesItsBodiesAndAllGoesWithTheBootScene) {
    // Ten seconds at sixty frames each, long enough for bodies to return to the pool and be used
    // again.
    runtime.RunFrames(600);
    std::vector<RigidbodyPoolEmitter*> emitters = runtime.FindComponents<RigidbodyPoolEmitter>();
    ASSERT_EQ(emitters.size(), 1u);
    const auto* pool = emitters[0]->Pool();
    ASSERT_NE(pool, nullptr);
    EXPECT_GT(pool->AvailableCount(), 0) << "bodies came back";
    // An upper bound on the bodies ever made: a fountain that created a new one for each throw
    // would pass six well within this time.
    EXPECT_LE(pool->ObjectCount(), 6) << "ten seconds of bodies from a handful";

    PressAt(runtime.FindComponents<HitAndRun>()[0]->Object().Position());
    runtime.RunFrames(5);  // mid-flight
    // Loaded while a knocked piece is still moving, so the switch has to clear away an unfinished
    // flight as well as the resting pieces and the pool.
    runtime.Scenes().LoadScene("Game");
    runtime.RunFrames(3);
    EXPECT_TRUE(runtime.FindComponents<HitAndRun>().empty());
    EXPECT_TRUE(runtime.FindComponents<RigidbodyPool>().empty());
    EXPECT_FALSE(SplashInputManager::Instance);
}
