/*
 * Checks the rigid body's motion against sums worked out by hand. Frames run at 60 a second while
 * the physics moves in fixed steps of 0.02 s, so a test runs whole frames and counts the steps
 * they hold. The tests cover gravity, impulses, lasting forces, damping, the spin limit, children
 * carried along and the kinematic state, and end with a bit-for-bit repeat.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/carrier/carrier_template.h"
#include "engine/carrier/gravity.h"
#include "engine/carrier/rigidbody3d.h"
#include "engine/runtime.h"

using namespace Engine;

namespace {

// Has to equal the engine's fixed step, since the expected sums below are built from it.
constexpr float kDt = 0.02f;
constexpr int kFramesPerSecond = 60;  // one second of frames holds fifty fixed steps

// A body in free flight with nothing slowing it, so sums come out exact.
Rigidbody3D& FreeBody(Runtime& runtime, bool gravity) {
    Rigidbody3D& body = runtime.CreateObject("body")->AddComponent<Rigidbody3D>();
    body.useGravity = gravity;
    // Only the spin damping is switched off here; the linear drag keeps its default, which the
    // tests with constant velocity need to be zero.
    body.angularDrag = 0.0f;
    return body;
}

// Gives radians, the unit in which angular velocity is summed.
float AngleAboutZ(Quat q) { return ZDegrees(q) * 3.14159265f / 180.0f; }

}  // namespace

TEST(Rigidbody3D, FreeFallFollowsSemiImplicitEuler) {
    Runtime runtime;
    Rigidbody3D& body = FreeBody(runtime, true);
    runtime.RunFrames(kFramesPerSecond);

    // The gravity vector points down, so g is turned positive here.
    const float g = -kGravity.y;
    const float y = body.Object().Position().y;
    // Velocity first, then position: 50 steps fall g·dt²·(1 + 2 + ... + 50).
    EXPECT_NEAR(y, -g * kDt * kDt * 1275.0f, 1e-4f);
    // The step sum is 0.0004 · 1275 = 0.51 where the exact fall has 0.5. The difference of 0.01 is
    // half a step, which is the tolerance given here.
    EXPECT_NEAR(y, -0.5f * g, 0.5f * g * kDt + 1e-4f) << "within the Euler error of ½gt²";
    EXPECT_NEAR(body.Velocity().y, -g, 1e-4f);
    EXPECT_EQ(body.Object().Position().x, 0.0f);
}

TEST(Rigidbody3D, ImpulsesChangeVelocityAtOnce) {
    Runtime runtime;
    Rigidbody3D& body = FreeBody(runtime, false);
    body.mass = 2.0f;
    // Three different moments make a mixed-up axis visible: the torque of 2 gives a spin of 1 with
    // the y moment, but 2 with x and 0.5 with z.
    body.inertia = {1.0f, 2.0f, 4.0f};
    // The turn must come before the torque, since an impulse uses the rotation the body has at
    // that moment.
    body.Object().SetRotation(Quat::FromZDegrees(90));

    body.AddForce({4, 0, -2}, ForceMode::Impulse);
    // World x is the body's −y after a quarter turn about z, so it meets the y moment (2).
    body.AddTorque({2, 0, 0}, ForceMode::Impulse);
    // Read before a frame has run, so the change was made inside the call: {4, 0, -2} divided by
    // the mass of 2.
    EXPECT_EQ(body.Velocity(), (Vec3{2, 0, -1}));
    EXPECT_NEAR(body.AngularVelocity().x, 1.0f, 1e-6f);
    EXPECT_NEAR(body.AngularVelocity().y, 0.0f, 1e-6f);
    EXPECT_NEAR(body.AngularVelocity().z, 0.0f, 1e-6f);
    EXPECT_EQ(body.Force(), Vec3{}) << "an impulse is not kept";

    runtime.RunFrames(kFramesPerSecond);
    EXPECT_NEAR(body.Object().Position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(body.Velocity().x, 2.0f, 1e-6f) << "no push after the impulse";
}

TEST(Rigidbody3D, ContinuousForcesApplyEveryStepUntilCleared) {
    Runtime runtime;
    Rigidbody3D& body = FreeBody(runtime, false);
    body.mass = 2.0f;
    body.inertia = {1, 1, 2};
    // Without a mode the push is a lasting one: it is added once and works in every step until
    // cleared. Here both pushes give an acceleration of 0.5.
    body.AddForce({1, 0, 0});
    body.AddTorque({0, 0, 1});

    // 30 frames are 0.5 s, and 25 steps of 0.02 s at 0.5 give a spin of 0.25.
    runtime.RunFrames(kFramesPerSecond / 2);  // 25 steps
    EXPECT_NEAR(body.AngularVelocity().z, 25 * kDt * 0.5f, 1e-5f);
    runtime.RunFrames(kFramesPerSecond / 2);  // 50 steps: twice as fast, a linear spin-up
    EXPECT_NEAR(body.AngularVelocity().z, 50 * kDt * 0.5f, 1e-5f);
    EXPECT_NEAR(body.Velocity().x, 50 * kDt * 0.5f, 1e-5f);
    // The turn so far is the sum of the step spins: dt·(ω1 + ... + ω50) = dt²·½·1275.
    EXPECT_NEAR(AngleAboutZ(body.Object().Rotation()), kDt * kDt * 0.5f * 1275.0f, 1e-4f);

    body.ClearForces();
    // Another second passes without change: clearing removes the pushes but keeps the speed
    // already gained.
    runtime.RunFrames(kFramesPerSecond);
    EXPECT_NEAR(body.AngularVelocity().z, 0.5f, 1e-5f);
    EXPECT_NEAR(body.Velocity().x, 0.5f, 1e-5f);
}

TEST(Rigidbody3D, DampingAndTheSpinLimitHoldBackAFlingTorque) {
    Runtime runtime;
    // Not made with FreeBody, so the default spin damping acts against the torque here.
    Rigidbody3D& body = runtime.CreateObject("body")->AddComponent<Rigidbody3D>();
    body.useGravity = false;
    body.drag = 1.0f;
    body.SetVelocity({1, 0, 0});
    body.AddTorque({200, 0, 0});
    runtime.RunFrames(kFramesPerSecond);
    // The spin must sit on the limit itself after the last step, with the damping not pulling it
    // below.
    EXPECT_NEAR(Length(body.AngularVelocity()), body.maxAngularVelocity, 1e-4f);
    // Each step divides the speed by 1 + drag · dt, so 50 steps leave 1.02^-50, about 0.3715.
    // Multiplying by 1 - drag · dt would give about 0.364 and fail.
    EXPECT_NEAR(body.Velocity().x, std::pow(1.0f / (1.0f + kDt), 50.0f), 1e-5f);
}

TEST(Rigidbody3D, ChildOfACarrierFliesAndSpinsWithIt) {
    Runtime runtime;
    ObjectRef carrier = runtime.Instantiate(MakeCarrierTemplate());
    ASSERT_TRUE(carrier);
    EXPECT_EQ(carrier->Name(), "Carrier");
    auto* body = carrier->GetComponent<Rigidbody3D>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->mass, 1.0f);
    EXPECT_EQ(body->inertia, (Vec3{1, 1, 1}));

    ObjectRef piece = runtime.CreateObject("piece");
    piece->SetPosition({1, 0, 0});
    // The second argument keeps the world pose. The carrier stands at the origin, so the local
    // position is {1, 0, 0} too.
    piece->SetParent(carrier, true);
    body->useGravity = false;
    body->angularDrag = 0.0f;
    body->SetVelocity({2, 0, 0});
    body->SetAngularVelocity({0, 0, 1.5707963f});  // a quarter turn a second
    // After one second the carrier is at {2, 0, 0} and the offset {1, 0, 0} has turned to {0, 1,
    // 0}, which puts the piece at {2, 1, 0}.
    runtime.RunFrames(kFramesPerSecond);

    const Vec3 p = piece->Position();
    EXPECT_NEAR(p.x, 2.0f, 1e-3f);
    EXPECT_NEAR(p.y, 1.0f, 1e-3f);
    EXPECT_NEAR(ZDegrees(piece->Rotation()), 90.0f, 0.05f);
    EXPECT_EQ(piece->LocalPosition(), (Vec3{1, 0, 0})) << "the piece itself is not moved";
}

TEST(Rigidbody3D, KinematicBodyStopsIntegratingAndDropsItsForces) {
    Runtime runtime;
    Rigidbody3D& body = FreeBody(runtime, true);
    // A lasting torque, set before the switch to kinematic so that the end of the test can show it
    // was dropped.
    body.AddTorque({0, 0, 1});
    body.SetVelocity({3, 0, 0});
    runtime.RunFrames(10);

    body.SetKinematic(true);
    const Vec3 held = body.Object().Position();
    const Vec3 velocity = body.Velocity();
    body.AddForce({0, 100, 0}, ForceMode::Impulse);
    body.AddTorque({0, 0, 5});
    runtime.RunFrames(kFramesPerSecond);
    EXPECT_EQ(body.Object().Position(), held);
    EXPECT_EQ(body.Velocity(), velocity) << "velocities stay readable; pushes are ignored";
    // Both the torque from before the switch and the one added while kinematic must be gone.
    EXPECT_EQ(body.Torque(), Vec3{});

    // Code moves a kinematic body; let go, it flies on from there with no old torque.
    body.Object().SetPosition({0, 10, 0});
    // The velocities were kept through the kinematic time, so they are zeroed before release; with
    // gravity off too, a leftover torque would be the one thing that could still turn the body.
    body.SetVelocity({});
    body.SetAngularVelocity({});
    body.useGravity = false;
    body.SetKinematic(false);
    runtime.RunFrames(kFramesPerSecond);
    EXPECT_EQ(body.Object().Position(), (Vec3{0, 10, 0}));
    EXPECT_EQ(body.AngularVelocity(), Vec3{});
}

TEST(Rigidbody3D, SameInputsGiveTheSameBits) {
    // A new runtime for each flight, so that no state passes from the first to the second.
    auto fly = [] {
        Runtime runtime;
        Rigidbody3D& body = runtime.CreateObject("body")->AddComponent<Rigidbody3D>();
        // Uneven moments, a tilted start and a torque about three axes bring the full rotation
        // arithmetic into play, where a simple spin would hide differences.
        body.inertia = {0.5f, 1.5f, 3.0f};
        body.drag = 0.3f;
        body.Object().SetRotation(Quat::FromEulerDegrees({10, 20, 30}));
        body.AddTorque({200, 15, -7});
        body.AddForce({1.5f, 4, 0.25f}, ForceMode::Impulse);
        runtime.RunFrames(97);
        struct Pose {
            Vec3 position;
            Quat rotation;
            Vec3 spin;
        };
        return Pose{body.Object().Position(), body.Object().Rotation(), body.AngularVelocity()};
    };
    const auto a = fly();
    const auto b = fly();
    // Compares the bytes and not the values, which is stricter than ==: it also tells 0 from -0.
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
}
