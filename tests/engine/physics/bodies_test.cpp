/*
 * Steps the physics world through the fixture's runtime and checks that objects and their bodies
 * agree in both directions. The simulation writes falling and pushed poses back to the object,
 * while code that moves an object or its parent moves the body. Box and Ground build the scenes
 * and Body reaches an object's rigid body. Frames last 1/60 s, so 60 of them make one second.
 */
#include <cmath>

#include "physics_fixture.h"

using namespace PhysicsTest;

namespace {

struct BodiesTest : PhysicsFixture {};

}  // namespace

TEST_F(BodiesTest, ABoxFallsAndComesToRestOnTheGroundKeepingItsDepth) {
    Ground();
    // At the root, and under a moved parent (the body writes back world -> local).
    ObjectRef parent = runtime.CreateObject("parent");
    parent->SetPosition({2.0f, 1.0f, 0.5f});
    ObjectRef boxes[] = {Box({-3.0f, 3.0f, 2.5f}),
                         Box({3.0f, 4.0f, 1.25f}, BodyType2D::Dynamic, {1, 1}, "child", parent)};

    runtime.RunFrames(60);
    EXPECT_LT(boxes[0]->Position().y, 3.0f - 1.0f) << "falling under gravity";
    runtime.RunFrames(240);  // 5 s in all
    const float depths[] = {2.5f, 1.25f};
    const float xs[] = {-3.0f, 3.0f};
    for (int i = 0; i < 2; ++i) {
        Vec3 p = boxes[i]->Position();
        // The box is one unit high, so its centre rests half a unit above the ground's top.
        EXPECT_NEAR(p.y, 0.5f, 0.02f) << "rests on the ground's top at y = 0";
        EXPECT_NEAR(p.x, xs[i], 1e-4f);
        // Exact equality holds because 2D physics has no z to write back. Under the parent, the
        // local depth 1.25 - 0.5 = 0.75 is exact in a float too.
        EXPECT_EQ(p.z, depths[i]) << "z is the object's own";
        EXPECT_NEAR(ZDegrees(boxes[i]->Rotation()), 0.0f, 0.01f);
        EXPECT_FALSE(Body(boxes[i]).IsAwakeInWorld()) << "asleep once at rest";
        EXPECT_NEAR(Body(boxes[i]).Position().y, p.y, 1e-6f);
    }
    // The world height 0.5 less the parent's 1.0 gives -0.5; writing the world height straight
    // into the local position would fail here.
    EXPECT_NEAR(boxes[1]->LocalPosition().y, 0.5f - 1.0f, 0.02f);
}

TEST_F(BodiesTest, AKinematicBodyHangsUntilMadeDynamic) {
    Ground();
    ObjectRef box = Box({0.0f, 3.0f, 0.0f}, BodyType2D::Kinematic);
    runtime.RunFrames(60);
    // Exact, because a kinematic body is not moved by gravity, and nothing else moves it here.
    EXPECT_EQ(box->Position().y, 3.0f);
    EXPECT_EQ(Body(box).Velocity(), (Vec2{0, 0}));

    Body(box).SetKinematic(false);
    EXPECT_FALSE(Body(box).IsKinematic());
    runtime.RunFrames(30);
    EXPECT_LT(box->Position().y, 2.0f);
    EXPECT_LT(Body(box).Velocity().y, -2.0f);
}

TEST_F(BodiesTest, AKinematicChildOfAMovingParentFollowsItAndPushesWhatItMeets) {
    // Moves its object at a steady speed every fixed step, as the carrier's integrator does.
    struct Mover : Component {
        Vec3 velocity;
        void OnFixedStep() override {
            Object().SetPosition(Object().Position() + velocity * static_cast<float>(Clock::kFixedStep));
        }
    };
    Ground();
    ObjectRef carrier = runtime.CreateObject("carrier");  // no physics of its own, like a 3D carrier
    carrier->SetPosition({-4.0f, 0.5f, 0.0f});
    ObjectRef piece = Box({-4.0f, 0.5f, 0.0f}, BodyType2D::Kinematic, {1, 1}, "piece", carrier);
    ObjectRef crate = Box({0.0f, 0.5f, 0.0f}, BodyType2D::Dynamic, {1, 1}, "crate");
    runtime.RunFrame();
    carrier->AddComponent<Mover>().velocity = {3.0f, 0.0f, 0.0f};

    // 2.5 s at 3 units a second carries the piece about 7.5 units, from -4 to near 3.5. It meets
    // the crate when its own centre reaches -1.
    runtime.RunFrames(150);
    const float pieceX = piece->Position().x;
    EXPECT_GT(pieceX, 2.0f);
    EXPECT_NEAR(Body(piece).Position().x, pieceX, 1e-5f) << "the body is where its object is";
    EXPECT_NEAR(Body(piece).Velocity().x, 3.0f, 1e-3f) << "it moves by velocity, so contacts see it move";
    // Two unit boxes that touch have centres 1 apart; 0.95 allows a little overlap in the contact.
    EXPECT_GT(crate->Position().x, pieceX + 0.95f) << "the crate was pushed ahead, not passed through";
    EXPECT_NEAR(crate->Position().y, 0.5f, 0.05f);
}

TEST_F(BodiesTest, MassIsTheAuthoredMassWhateverTheColliders) {
    struct Case {
        Vec2 size;
        bool extraTrigger;
    };
    for (Case c : {Case{{1, 1}, false}, Case{{3, 0.5f}, false}, Case{{1, 1}, true}}) {
        ObjectRef box = runtime.CreateObject("box");
        auto& body = box->AddComponent<Rigidbody2D>();
        // Set before the colliders are added, so adding them must not replace the mass with one
        // worked out from their shapes.
        body.SetMass(2.0f);
        body.SetGravityScale(0.0f);
        box->AddComponent<BoxCollider2D>().SetSize(c.size);
        if (c.extraTrigger) {
            auto& trigger = box->AddComponent<CircleCollider2D>();
            trigger.SetRadius(3.0f);
            // The trigger covers a far larger area than the box, so its share would be plain if it
            // counted towards mass.
            trigger.SetTrigger(true);
        }
        body.AddForce({4.0f, 0.0f}, ForceMode2D::Impulse);
        // Read straight after AddForce: an impulse changes the velocity without waiting for a
        // step.
        EXPECT_FLOAT_EQ(body.Velocity().x, 2.0f) << "4 N s on 2 kg, size " << c.size.x << "x" << c.size.y;
        body.SetMass(4.0f);
        body.AddForce({4.0f, 0.0f}, ForceMode2D::Impulse);
        // The second impulse adds 4 / 4 = 1 to the 2 already there.
        EXPECT_FLOAT_EQ(body.Velocity().x, 3.0f);
        // Clears the box away before the next case, so a leftover body cannot collide with the new
        // one.
        runtime.Destroy(box);
        runtime.RunFrame();
    }
}

TEST_F(BodiesTest, FrozenAxesStayWhereTheyWereAndTheRestMoves) {
    struct Case {
        bool x, y;
    };
    for (Case c : {Case{true, false}, Case{false, true}, Case{true, true}}) {
        ObjectRef box = Box({1.0f, 5.0f, 0.0f});
        Rigidbody2D& body = Body(box);
        body.SetFreezePosition(c.x, c.y);
        body.SetVelocity({3.0f, 2.0f});
        body.SetAngularVelocity(90.0f);
        runtime.RunFrames(30);
        const Vec3 p = box->Position();
        if (c.x) {
            EXPECT_NEAR(p.x, 1.0f, 1e-3f);
        } else {
            // Half a second at 3 units a second takes x from 1 to about 2.5.
            EXPECT_GT(p.x, 2.0f);
        }
        if (c.y) {
            EXPECT_NEAR(p.y, 5.0f, 1e-3f);
        } else {
            // The box starts out moving upwards at 2, so being below its start shows that gravity
            // has turned it round.
            EXPECT_LT(p.y, 5.0f);
        }
        // 90 degrees a second for half a second is about 45, well clear of the limit.
        EXPECT_GT(body.Rotation(), 20.0f) << "rotation stays free";
        // Moving it by code re-anchors the freeze there.
        box->SetPosition({-2.0f, 6.0f, 0.0f});
        runtime.RunFrames(10);
        if (c.x) {
            EXPECT_NEAR(box->Position().x, -2.0f, 1e-3f);
        }
        if (c.y) {
            EXPECT_NEAR(box->Position().y, 6.0f, 1e-3f);
        }
        runtime.Destroy(box);
        runtime.RunFrame();
    }
}

TEST_F(BodiesTest, CodeThatMovesADynamicBodyPutsItThereAndItCarriesOn) {
    Ground();
    ObjectRef box = Box({0.0f, 0.5f, 0.0f});
    runtime.RunFrames(120);
    // The body must be asleep at this point, or the test would not show that moving the object
    // wakes it.
    ASSERT_FALSE(Body(box).IsAwakeInWorld());
    box->SetPosition({5.0f, 3.0f, 0.0f});  // as a tween or an undo does
    box->SetRotation(Quat::FromZDegrees(30.0f));
    runtime.RunFrames(2);
    EXPECT_NEAR(Body(box).Position().x, 5.0f, 1e-4f);
    // Two frames leave time for only a step or two of falling, so the body is still close to where
    // it was put.
    EXPECT_GT(Body(box).Position().y, 2.9f);
    EXPECT_LT(Body(box).Position().y, 3.0f) << "woken and falling from there";
    EXPECT_NEAR(Body(box).Rotation(), 30.0f, 1e-3f);
    runtime.RunFrames(120);
    // It was dropped at 30 degrees, so it also has to tip flat before its centre is back at 0.5.
    EXPECT_NEAR(box->Position().y, 0.5f, 0.05f);
}

TEST_F(BodiesTest, AnInactiveObjectsBodyLeavesTheWorldAndComesBackWhereTheObjectIs) {
    ObjectRef box = Box({0.0f, 5.0f, 0.0f});
    runtime.RunFrames(10);
    box->SetActive(false);
    const float y = box->Position().y;
    runtime.RunFrames(30);
    EXPECT_EQ(box->Position().y, y);
    EXPECT_FALSE(Body(box).IsAwakeInWorld());
    // The query finds nothing where the object still stands, so the body has really left the world
    // and is not just paused.
    EXPECT_TRUE(Physics2D::OverlapPoint({0.0f, y}).empty());

    // Moved while inactive: on activation the body must take the object's new pose, not the one it
    // left the world with.
    box->SetPosition({2.0f, 8.0f, 0.0f});
    box->SetActive(true);
    runtime.RunFrames(2);
    EXPECT_NEAR(Body(box).Position().x, 2.0f, 1e-4f);
    EXPECT_LT(box->Position().y, 8.0f);
    EXPECT_EQ(Physics2D::OverlapPoint({2.0f, box->Position().y}).size(), 1u);
}

TEST_F(BodiesTest, TheWorldLivesWhileItsRuntimeHasPhysicsComponents) {
    EXPECT_FALSE(Physics2D::HasWorld());
    ObjectRef box = Box({0, 0, 0});
    EXPECT_TRUE(Physics2D::HasWorld());
    // This box holds the only physics components, so the world goes with them at the end of the
    // frame.
    runtime.Destroy(box);
    runtime.RunFrame();
    EXPECT_FALSE(Physics2D::HasWorld()) << "made again on demand, e.g. by the next scene";
    Box({0, 0, 0});
    {
        // Physics2D answers for the current runtime. The nested one takes over for this block, and
        // the outer one, with its world intact, is current again afterwards.
        Runtime nested;  // another runtime has its own (no) world
        EXPECT_FALSE(Physics2D::HasWorld());
    }
    EXPECT_TRUE(Physics2D::HasWorld());
}
