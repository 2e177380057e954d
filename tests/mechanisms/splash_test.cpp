// Splash play: a press on a piece flings it away on a 3D body; nothing counts.

#include <gtest/gtest.h>

#include "tests/support/press.h"
#include "vocabulary/event_manager.h"
#include "engine/carrier/carrier_template.h"
#include "engine/carrier/rigidbody3d.h"
#include "engine/game_object.h"
#include "engine/input/pointer.h"
#include "engine/physics/camera.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/runtime.h"
#include "mechanisms/splash/hit_and_run.h"
#include "mechanisms/splash/splash_input_manager.h"

using namespace Zorvik::Brikolt;

namespace {

// Sets up a camera, the input manager, two pieces that can be flung and one plain collider, all in
// the constructor, so every test starts with the same scene. Presses go through the pointer, as in
// play, and hit whatever lies at the given world point.
struct SplashFixture : ::testing::Test {
    SplashFixture() {
        Engine::PhysicsLayers::Configure({"Default", "Active", "Deactive", "TempLayer", "Ignore Raycast"});
        Engine::Pointer::Reset();
        Engine::ObjectRef camera = runtime.CreateObject("Main Camera");
        camera->SetPosition({0, 0, -10});
        camera->AddComponent<Engine::Camera>();
        // Made inactive so that its template is set before it is created.
        Engine::ObjectRef manager = runtime.CreateObject("SplashInputManager");
        manager->SetActive(false);
        manager->AddComponent<SplashInputManager>().rigidbody3dObject = Engine::MakeCarrierTemplate();
        manager->SetActive(true);
        for (float x : {-1.0f, 1.0f}) {
            Engine::ObjectRef piece = runtime.CreateObject("Piece");
            piece->SetPosition({x, 0, 0});
            // Without gravity a piece stays where it was placed until it is flung, so the tests
            // can press at its known position.
            piece->AddComponent<Engine::Rigidbody2D>().SetGravityScale(0);
            piece->AddComponent<Engine::BoxCollider2D>();
            auto& hit = piece->AddComponent<HitAndRun>();
            hit.forceDirection = {0, 4, 0};
            // pieces[0] is the one at x = -1 and pieces[1] the one at x = 1; the tests press at
            // those places.
            pieces.push_back(&hit);
        }
        Engine::ObjectRef plain = runtime.CreateObject("Plain");
        plain->SetPosition({0, 2, 0});
        plain->AddComponent<Engine::BoxCollider2D>();
        runtime.RunFrame();
    }
    // Pointer state is shared by the whole process, so it is cleared here as well as at the start.
    ~SplashFixture() override { Engine::Pointer::Reset(); }

    void PressAt(Engine::Vec3 world) { Zorvik::Brikolt::Testing::PressAndRelease(runtime, world); }
    static std::string Layer(const HitAndRun& hit) { return Engine::PhysicsLayers::LayerToName(hit.Object().Layer()); }

    Engine::Runtime runtime;
    std::vector<HitAndRun*> pieces;
};

}  // namespace

TEST_F(SplashFixture, APressFlingsThePieceOnA3DBodyAndRaisesNoEvents) {
    int events = 0;
    auto a = EventManager::OnPropInteraction.Subscribe([&](std::optional<bool>, int) { ++events; });
    auto b = EventManager::OnRegisterMove.Subscribe([&](bool) { ++events; });
    // Two 3D bodies lie ready before any press; each fling takes one, which leaves 1 after the
    // press below.
    EXPECT_EQ(SplashInputManager::Instance->rigidbodiesStack.size(), 2u);
    EXPECT_EQ(Layer(*pieces[0]), "Active");

    PressAt({-1, 0, 0});
    HitAndRun& piece = *pieces[0];
    EXPECT_EQ(SplashInputManager::Instance->hitAndRun.Get(), &piece);
    // The 2D body stops simulating once the piece hangs under its 3D carrier, so only the carrier
    // moves it.
    EXPECT_TRUE(piece._rigidbody->IsKinematic());
    Engine::GameObject* carrier = piece.Object().Parent().Get();
    ASSERT_NE(carrier, nullptr);
    EXPECT_TRUE(carrier->ActiveSelf());
    EXPECT_FALSE(carrier->GetComponent<Engine::Rigidbody3D>()->IsKinematic());
    EXPECT_EQ(Layer(piece), "TempLayer");
    EXPECT_EQ(SplashInputManager::Instance->rigidbodiesStack.size(), 1u);
    const float y = piece.Object().Position().y;
    runtime.RunFrames(20);
    EXPECT_GT(piece.Object().Position().y, y + 0.5f) << "thrown up";
    EXPECT_NE(piece.Object().Rotation(), Engine::Quat::Identity()) << "and spinning";
    EXPECT_EQ(pieces[1]->Object().Parent(), Engine::ObjectRef()) << "one piece per press";
    EXPECT_EQ(events, 0);
    // The event manager outlives the test, and both handlers hold a reference to the local
    // counter, so they have to be removed before it goes out of scope.
    EventManager::OnPropInteraction.Unsubscribe(a);
    EventManager::OnRegisterMove.Unsubscribe(b);
}

TEST_F(SplashFixture, TheThirdFlingMakesANewBodyAndAZeroForceStillSpins) {
    pieces[1]->forceAmount = 0;
    PressAt({1, 0, 0});
    Engine::GameObject* first = pieces[1]->Object().Parent().Get();
    ASSERT_NE(first, nullptr);
    runtime.RunFrames(10);
    EXPECT_NE(pieces[1]->Object().Rotation(), Engine::Quat::Identity());
    // With zero force the piece has only turned on the spot, so it can be pressed again. This
    // second fling uses up the last ready body, and the press after it finds the stack empty.
    PressAt(pieces[1]->Object().Position());  // still under the pointer: flung anew
    PressAt({-1, 0, 0});
    EXPECT_TRUE(SplashInputManager::Instance->rigidbodiesStack.empty());
    EXPECT_TRUE(pieces[0]->Object().Parent()) << "a third body, copied on demand";
}

TEST_F(SplashFixture, PressesOnNothingOrOnAPlainColliderDoNothing) {
    // The first press meets empty space. The second meets the plain collider at (0, 2), which has
    // no HitAndRun and so must not take a body either.
    PressAt({0, -3, 0});
    PressAt({0, 2, 0});
    EXPECT_FALSE(SplashInputManager::Instance->hitAndRun);
    EXPECT_EQ(SplashInputManager::Instance->rigidbodiesStack.size(), 2u);
}
