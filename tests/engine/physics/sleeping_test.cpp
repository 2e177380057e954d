// Steps after which nothing was written or moved skip the bridge's per-body work: whatever code
// does to a sleeping body, its colliders or a resting kinematic body must still reach Box2D.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/tween/tweens.h"
#include "physics_fixture.h"

namespace PhysicsTest {
namespace {

// A box on the ground and a piece on a kinematic platform, all asleep.
struct SleepingScene {
    // Returns only once the bodies sleep or 1000 frames have passed, and reports neither outcome,
    // so a user of the scene must check Awake() first. The pieces start in contact: the platform's
    // top is at 1.0 + 0.1 = 1.1 and the rider's bottom at 1.6 - 0.5 = 1.1.
    SleepingScene() {
        ResetPhysicsSettings();
        runtime.Time().SetTargetFrameRate(50);
        ground = Make("ground", {0.0f, -0.5f, 0.0f}, std::nullopt, {20.0f, 1.0f});
        box = Make("box", {0.0f, 0.5f, 0.0f}, BodyType2D::Dynamic, {1.0f, 1.0f});
        platform = Make("platform", {4.0f, 1.0f, 0.0f}, BodyType2D::Kinematic, {2.0f, 0.2f});
        rider = Make("rider", {4.0f, 1.6f, 0.0f}, BodyType2D::Dynamic, {0.5f, 1.0f});
        // Until everything sleeps, then a while more: the steps that follow are quiet ones.
        for (int i = 0; i < 1000 && Awake(); ++i) runtime.RunFrame();
        runtime.RunFrames(10);
    }
    // Without a type the object gets a collider but no Rigidbody2D, which is how the ground is
    // made.
    ObjectRef Make(std::string name, Vec3 at, std::optional<BodyType2D> type, Vec2 size) {
        ObjectRef o = runtime.CreateObject(std::move(name));
        o->SetPosition(at);
        if (type) o->AddComponent<Rigidbody2D>().SetBodyType(*type);
        o->AddComponent<BoxCollider2D>().SetSize(size);
        return o;
    }
    // Dereferences the component unchecked, so it must not be given the ground, which has no
    // Rigidbody2D.
    static Rigidbody2D& Body(ObjectRef o) { return *o->GetComponent<Rigidbody2D>(); }
    [[nodiscard]] bool Awake() const {
        return Body(box).IsAwakeInWorld() || Body(platform).IsAwakeInWorld() || Body(rider).IsAwakeInWorld();
    }
    // Declared before the references, so it is destroyed after them.
    Runtime runtime;
    ObjectRef ground, box, platform, rider;
};

TEST(SleepingBodies, CodeStillReachesWhatSleeps) {
    using S = SleepingScene;
    // The ground's top is at -0.5 + 0.5 = 0, and the box's half height puts its centre at 0.5.
    constexpr float kRestingY = 0.5f;
    struct Case {
        const char* name;
        std::function<void(S&)> act;
        int frames;
        std::function<void(S&)> check;
    };
    // Both size cases end with the box's centre near 1.5, above the 1.4 asked for: a box 3 tall
    // has a half height of 1.5, and ground 3 thick has its top at -0.5 + 1.5 = 1.0.
    const std::vector<Case> cases{
        {"a sleeping body moved by code", [](S& s) { s.box->SetPosition({1.0f, 3.0f, 0.0f}); }, 1,
         [](S& s) {
             // Exact for x, which falling leaves alone; y gets a margin because the box may
             // already have dropped a little.
             EXPECT_EQ(S::Body(s.box).Position().x, 1.0f);
             EXPECT_GT(S::Body(s.box).Position().y, 2.9f);
         }},
        {"a sleeping body pushed by code",
         [](S& s) { S::Body(s.box).AddForce({3.0f, 0.0f}, ForceMode2D::Impulse); }, 10,
         [](S& s) { EXPECT_GT(s.box->Position().x, 0.2f) << "its object follows the body"; }},
        {"a sleeping body's collider made taller",
         [](S& s) { s.box->GetComponent<BoxCollider2D>()->SetSize({1.0f, 3.0f}); }, 60,
         [](S& s) { EXPECT_GT(S::Body(s.box).Position().y, kRestingY + 0.9f) << "the taller box stands on the ground"; }},
        {"the ground under it made thicker",
         [](S& s) { s.ground->GetComponent<BoxCollider2D>()->SetSize({20.0f, 3.0f}); }, 60,
         [](S& s) { EXPECT_GT(S::Body(s.box).Position().y, kRestingY + 0.9f) << "it is lifted onto the new top"; }},
        {"a sleeping body's collider turned into a trigger",
         [](S& s) { s.box->GetComponent<Collider2D>()->SetTrigger(true); }, 30,
         [](S& s) { EXPECT_LT(S::Body(s.box).Position().y, kRestingY - 0.5f) << "it falls through the ground"; }},
        {"a resting kinematic body moved by a tween",
         [](S& s) { (void)Tweens::MoveWorld(s.platform, {4.0f, 2.0f, 0.0f}, 0.2f); }, 30,
         [](S& s) {
             EXPECT_EQ(S::Body(s.platform).Position().y, 2.0f);
             // The platform's top ends at 2.1, so a rider standing on it has its centre near 2.6.
             EXPECT_GT(S::Body(s.rider).Position().y, 2.5f) << "it carried the piece resting on it";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each case, so one case's push or resize cannot affect the next.
        SleepingScene scene;
        // Acting on a body that is still awake would prove nothing about sleeping ones, so the
        // test stops here.
        ASSERT_FALSE(scene.Awake()) << "the scene never came to rest";
        ASSERT_NEAR(S::Body(scene.box).Position().y, kRestingY, 0.05f);
        c.act(scene);
        scene.runtime.RunFrames(c.frames);
        c.check(scene);
    }
    ResetPhysicsSettings();
}

}  // namespace
}  // namespace PhysicsTest
