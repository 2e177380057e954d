/*
 * Steps a Runtime by a counted number of frames and checks where tweens have brought their targets
 * and which callbacks have run. The Tweens calls take no runtime and act on the current one, so a
 * Runtime has to exist before a tween is made. A test creates its targets, starts tweens, and then
 * runs frames. A tween made between frames first advances in the next frame, so a frame count
 * translates directly into progress. Handles are kept to see when a tween has ended or to kill it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/runtime.h"
#include "engine/tween/tweens.h"

using namespace Engine;

namespace {

// At 60 frames a second a 0.2 s tween made between frames ends in the 12th frame after.
constexpr float kSeconds = 0.2f;
// 0.2 * 60 = 12. It has to follow kSeconds by hand, and to stay even because tests stop at kFrames
// / 2 for the halfway value.
constexpr int kFrames = 12;

using Journal = std::vector<std::string>;

// Looks at root objects only, which is where the tween runner sits. A count shows a runner that
// was made twice; FindObject would return one and hide the other.
int CountObjectsNamed(const Runtime& runtime, std::string_view name) {
    auto roots = runtime.RootObjects();
    return static_cast<int>(
        std::count_if(roots.begin(), roots.end(), [&](const ObjectRef& r) { return r->Name() == name; }));
}

}  // namespace

TEST(Tweens, MoveWorldEasesAndEndsExactlyAtItsDuration) {
    struct Case {
        const char* name;
        Ease ease;
        std::function<float(float)> curve;
        float halfway;  // eased progress at half time
    };
    // The halfway values are the curves at t = 0.5: the default OutQuad gives 0.75, InQuad 0.5 *
    // 0.5 = 0.25, and the cube 0.125.
    const Case cases[] = {
        {"default", kDefaultEase, nullptr, 0.75f},
        {"linear", Ease::Linear, nullptr, 0.5f},
        {"in-quad", Ease::InQuad, nullptr, 0.25f},
        {"own curve", Ease::Linear, [](float t) { return t * t * t; }, 0.125f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime runtime;
        ObjectRef target = runtime.CreateObject("piece");
        const Vec3 to{10, -4, 2};
        TweenHandle tween = Tweens::MoveWorld(target, to, kSeconds);
        // A curve function wins over the row's ease. The default row calls neither setter, so it
        // checks what a tween uses when nothing is set.
        if (c.curve) {
            tween.SetEase(c.curve);
        } else if (c.ease != kDefaultEase) {
            tween.SetEase(c.ease);
        }

        runtime.RunFrames(kFrames / 2);
        EXPECT_NEAR(target->Position().x, to.x * c.halfway, 1e-4f);
        EXPECT_NEAR(target->Position().y, to.y * c.halfway, 1e-4f);
        // Six frames plus these five make eleven, one short of the end, so the tween must still be
        // active and off its target.
        runtime.RunFrames(kFrames / 2 - 1);
        EXPECT_TRUE(tween.IsActive());
        EXPECT_NE(target->Position(), to);
        runtime.RunFrame();
        EXPECT_EQ(target->Position(), to) << "the last update sets the end value itself";
        EXPECT_FALSE(tween.IsActive());
        EXPECT_EQ(Tweens::ActiveCount(), 0u);
    }
}

TEST(Tweens, RunOnAPersistentObjectMadeOnFirstUse) {
    Runtime runtime;
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
    EXPECT_FALSE(runtime.FindObject("Tweens")) << "queries make nothing";
    ObjectRef target = runtime.CreateObject("piece");
    Tweens::ScaleLocal(target, {2, 2, 2}, kSeconds);
    // A second tween, of another kind and without a target, must join the same runner rather than
    // make one of its own. At 1 s it also outlasts the frames run here.
    Tweens::DelayedCall(1.0f, [] {});
    ObjectRef runner = runtime.FindObject("Tweens");
    ASSERT_TRUE(runner);
    EXPECT_TRUE(runtime.IsPersistent(*runner.Get()));
    EXPECT_EQ(CountObjectsNamed(runtime, "Tweens"), 1);
    EXPECT_EQ(Tweens::ActiveCount(), 2u);
    runtime.RunFrames(kFrames);
    EXPECT_EQ(target->LocalScale(), (Vec3{2, 2, 2}));
}

TEST(Tweens, StartValueIsReadWhenTheDelayEnds) {
    Runtime runtime;
    ObjectRef target = runtime.CreateObject("piece");
    // The delay is 6 frames and the motion 12. Both setters are chained before any frame runs,
    // while the tween can still take them.
    TweenHandle tween = Tweens::MoveLocal(target, {10, 0, 0}, kSeconds).SetEase(Ease::Linear).SetDelay(0.1f);
    target->SetLocalPosition({4, 0, 0});
    runtime.RunFrames(3);
    target->SetLocalPosition({6, 0, 0});  // moved by something else while the tween waits
    runtime.RunFrames(3);
    EXPECT_EQ(target->LocalPosition(), (Vec3{6, 0, 0})) << "nothing moves during the delay";
    tween.SetDelay(5.0f);  // too late: it has started
    runtime.RunFrames(kFrames / 2);
    // Halfway from 6 to 10 is 8. A start value read when the tween was made (0) would give 5 here,
    // and one read after the first setter (4) would give 7.
    EXPECT_NEAR(target->LocalPosition().x, 8.0f, 1e-4f);
    runtime.RunFrames(kFrames / 2);
    EXPECT_EQ(target->LocalPosition(), (Vec3{10, 0, 0})) << "delay plus duration: 18 frames";
    EXPECT_FALSE(tween.IsActive());
}

TEST(Tweens, RotationTakesTheShortWayAndEndsOnTheTarget) {
    Runtime runtime;
    ObjectRef target = runtime.CreateObject("piece");
    const Quat to = Quat::FromZDegrees(270);  // the short way is -90
    Tweens::RotateWorld(target, to, kSeconds).SetEase(Ease::Linear);
    runtime.RunFrames(kFrames / 2);
    // Half of -90. The long way round would stand at 135.
    EXPECT_NEAR(ZDegrees(target->Rotation()), -45.0f, 1e-3f);
    runtime.RunFrames(kFrames / 2);
    EXPECT_EQ(target->Rotation(), to);

    // A relative turn counts whole turns: halfway through -360 is -180, not standing still.
    Tweens::RotateLocalBy(target, {0, 0, -360}, kSeconds).SetEase(Ease::Linear);
    runtime.RunFrames(kFrames / 2);
    // Multiplying by the inverse of the start leaves only the turn made so far. The absolute value
    // is needed because 180 and -180 are the same rotation and either may come back.
    EXPECT_NEAR(std::abs(ZDegrees(target->Rotation() * Inverse(to))), 180.0f, 1e-2f);
    runtime.RunFrames(kFrames / 2);
    // After a whole turn the result is compared as an angle with a tolerance, since a quaternion
    // and its negative describe the same rotation.
    EXPECT_NEAR(ZDegrees(target->Rotation()), ZDegrees(to), 1e-3f);
}

TEST(Tweens, DestroyedTargetStopsItsTweensWithoutCallbacks) {
    Runtime runtime;
    ObjectRef target = runtime.CreateObject("piece");
    ObjectRef other = runtime.CreateObject("other");
    Journal journal;
    TweenHandle move = Tweens::MoveWorld(target, {5, 0, 0}, kSeconds).OnComplete([&] { journal.push_back("move"); });
    Tweens::Value(
        0, 1, kSeconds, [&](float) { journal.push_back("set"); }, target);
    // Due after 6 frames, so it is still pending when its target is destroyed after 3.
    Tweens::DelayedCall(
        0.1f, [&] { journal.push_back("call"); }, target);
    Tweens::MoveWorld(other, {1, 0, 0}, kSeconds).OnComplete([&] { journal.push_back("other"); });
    runtime.RunFrames(3);
    // The value setter runs once per frame. This has to hold before the destroy, or its later
    // silence would prove nothing.
    ASSERT_EQ(std::count(journal.begin(), journal.end(), "set"), 3);

    // From here on the journal holds only what runs after the target is marked for destruction.
    journal.clear();
    runtime.Destroy(target);  // goes at the end of the next frame, and is already off-limits in it
    runtime.RunFrames(kFrames);
    EXPECT_EQ(journal, Journal{"other"});
    EXPECT_FALSE(move.IsActive());
    // Asking for completion, even twice, must not bring back the callback of a tween that ended
    // with its target.
    move.Kill(true);
    move.Kill(true);
    EXPECT_EQ(journal, Journal{"other"}) << "a dead target's tween completes nothing";
    EXPECT_EQ(Tweens::ActiveCount(), 0u);

    EXPECT_FALSE(Tweens::MoveWorld(target, {1, 1, 1}, kSeconds).IsActive()) << "a dead target gets no tween";
    // An empty reference is handled like a dead target: the returned handle is simply inactive.
    EXPECT_FALSE(Tweens::MoveWorld({}, {1, 1, 1}, kSeconds).IsActive());
}

TEST(Tweens, TargetFreedBetweenUpdatesIsNeverTouched) {
    // Destroyed after the tweens ran in a frame, so its memory is gone by their next update.
    struct DestroyInLateUpdate : Component {
        // Counts down to 0 in the fourth frame, well inside the 12 frames of the tweens, so both
        // are cut off midway.
        int framesLeft = 4;
        void OnLateUpdate() override {
            if (--framesLeft == 0) Runtime::Current()->Destroy(ObjectHandle());
        }
    };
    Runtime runtime;
    ObjectRef target = runtime.CreateObject("piece");
    target->AddComponent<DestroyInLateUpdate>();
    bool completed = false;
    TweenHandle punch = Tweens::PunchScale(target, {1, 1, 1}, kSeconds).OnComplete([&] { completed = true; });
    Tweens::RotateWorld(target, Quat::FromZDegrees(90), kSeconds);
    runtime.RunFrames(4);
    // Must hold first: if the object were still alive, the checks below would not exercise a freed
    // target.
    ASSERT_FALSE(target.IsAlive());
    EXPECT_FALSE(punch.IsActive());
    runtime.RunFrames(kFrames);
    EXPECT_FALSE(completed);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST(Tweens, CompletionRunsInOrderAndLaterTweensStartNextUpdate) {
    Runtime runtime;
    ObjectRef target = runtime.CreateObject("piece");
    Journal journal;
    int frame = 0;
    auto note = [&](std::string what) {
        // The text is copied because the callback runs long after note() has returned. The frame
        // counter is captured by reference, so a callback stamps the frame it runs in rather than
        // the one it was made in.
        return [&journal, &frame, what] { journal.push_back(what + "@" + std::to_string(frame)); };
    };

    // A second OnComplete adds to the first instead of replacing it, and the two run in the order
    // they were added.
    Tweens::MoveLocal(target, {1, 0, 0}, kSeconds).OnComplete(note("a1")).OnComplete([&] {
        journal.push_back("a2@" + std::to_string(frame));
        // Made inside a callback: a 0-second tween still waits for the next update.
        Tweens::MoveLocal(target, {7, 0, 0}, 0.0f).OnComplete(note("c"));
        // The inner tween has a duration of 0 but has not been applied yet, so the target still
        // stands at the outer tween's end value.
        EXPECT_EQ(target->LocalPosition(), (Vec3{1, 0, 0}));
    });
    Tweens::ScaleLocal(target, {3, 3, 3}, kSeconds).OnComplete(note("b"));
    Tweens::DelayedCall(0.0f, note("zero"));
    EXPECT_TRUE(journal.empty()) << "nothing completes where it is made";

    // The loop variable is the counter the callbacks read, so frames are numbered from 1. The
    // extra frame past kFrames is the one in which c completes.
    for (frame = 1; frame <= kFrames + 1; ++frame) runtime.RunFrame();
    // Tweens ending in the same frame complete in the order they were made, with both callbacks of
    // the first before the second's.
    EXPECT_EQ(journal, (Journal{"zero@1", "a1@12", "a2@12", "b@12", "c@13"}));
    EXPECT_EQ(target->LocalPosition(), (Vec3{7, 0, 0}));
}

TEST(Tweens, TweenMadeInAnUpdateWaitsForTheNextFrameWhateverTheOrder) {
    // Runs before the runner in a frame; without the wait its tween would jump a frame ahead.
    struct Starter : Component {
        bool made = false;
        void OnUpdate() override {
            if (made) return;
            made = true;
            // With a duration of 0 the target would jump to 3 in the very first update that
            // reaches the tween, so an early update is plain to see.
            Tweens::MoveLocal(ObjectHandle(), {3, 0, 0}, 0.0f);
        }
    };
    Runtime runtime;
    Tweens::DelayedCall(10.0f, [] {});  // the runner exists and is already updating
    runtime.RunFrame();
    ObjectRef target = runtime.CreateObject("piece");
    target->AddComponent<Starter>();
    runtime.RunFrame();  // its first run and the update that makes the tween
    EXPECT_EQ(target->LocalPosition(), Vec3{});
    runtime.RunFrame();
    EXPECT_EQ(target->LocalPosition(), (Vec3{3, 0, 0}));
}

TEST(Tweens, KillStopsWhereItIsOrCompletesOnRequest) {
    Runtime runtime;
    ObjectRef a = runtime.CreateObject("a");
    ObjectRef b = runtime.CreateObject("b");
    int completions = 0;
    TweenHandle stop = Tweens::MoveLocal(a, {10, 0, 0}, kSeconds).OnComplete([&] { ++completions; });
    // The delay lasts 60 frames, far more than this test runs, so only Kill(true) can bring this
    // tween to its end.
    TweenHandle finish = Tweens::ScaleLocal(a, {4, 4, 4}, kSeconds).SetDelay(1.0f).OnComplete([&] { ++completions; });
    TweenHandle other = Tweens::MoveLocal(b, {10, 0, 0}, kSeconds);
    runtime.RunFrames(3);

    // Taken before the kill, as the place where the object must stay through all later frames.
    const Vec3 stoppedAt = a->LocalPosition();
    stop.Kill();
    stop.Kill();
    finish.Kill(true);  // still in its delay: jumps straight to the end
    finish.Kill(true);
    EXPECT_EQ(a->LocalScale(), (Vec3{4, 4, 4}));
    // The one completion belongs to finish. A plain Kill runs no callback, and a second Kill(true)
    // does not run it again.
    EXPECT_EQ(completions, 1);
    runtime.RunFrames(kFrames);
    EXPECT_EQ(a->LocalPosition(), stoppedAt);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(b->LocalPosition(), (Vec3{10, 0, 0}));
    EXPECT_FALSE(other.IsActive());

    Tweens::MoveLocal(a, {-1, 0, 0}, kSeconds);
    Tweens::RotateLocal(a, Quat::FromZDegrees(30), kSeconds);
    TweenHandle kept = Tweens::MoveLocal(b, {-1, 0, 0}, kSeconds);
    // Drops both the move and the rotation on a, and leaves the tween on b alone.
    Tweens::KillAll(a);
    EXPECT_EQ(Tweens::ActiveCount(), 1u);
    EXPECT_TRUE(kept.IsActive());
    runtime.RunFrames(kFrames);
    EXPECT_EQ(a->LocalPosition(), stoppedAt);
    EXPECT_EQ(b->LocalPosition(), (Vec3{-1, 0, 0}));
}

TEST(Tweens, PunchSwingsAroundTheStartAndReturnsToIt) {
    struct Case {
        float elasticity;
        float lowest;  // smallest scale the back swings may reach
    };
    // With elasticity 1 a swing may go as far below the start as the punch goes above it, 2 - 1 =
    // 1. With 0 it must never drop under the start of 2.
    for (const Case c : {Case{1.0f, 2.0f - 1.0f}, Case{0.0f, 2.0f}}) {
        SCOPED_TRACE(c.elasticity);
        Runtime runtime;
        ObjectRef icon = runtime.CreateObject("icon");
        icon->SetLocalScale({2, 2, 2});
        Tweens::PunchScale(icon, {1, 1, 1}, kSeconds, 4, c.elasticity).SetEase(Ease::Linear);
        // Both extremes begin at the resting scale, so they change only if the punch really moves
        // the icon.
        float high = 2.0f, low = 2.0f;
        // Samples the 11 frames in motion. The twelfth is run separately, because there the scale
        // must be exactly the start again.
        for (int i = 0; i < kFrames - 1; ++i) {
            runtime.RunFrame();
            high = std::max(high, icon->LocalScale().x);
            low = std::min(low, icon->LocalScale().x);
        }
        // The punch adds 1 to a scale of 2, so more than half of its strength has to show in some
        // sampled frame.
        EXPECT_GT(high, 2.5f);
        EXPECT_GE(low, c.lowest - 1e-5f);
        if (c.elasticity > 0) {
            EXPECT_LT(low, 1.8f) << "back swings go below the start";
        }
        runtime.RunFrame();
        EXPECT_EQ(icon->LocalScale(), (Vec3{2, 2, 2}));
    }
}

TEST(Tweens, ValueAndDelayedCallRunOnTheirOwnClock) {
    Runtime runtime;
    ObjectRef owner = runtime.CreateObject("panel");
    std::vector<float> values;
    int calls = 0;
    Tweens::Value(
        100, 0, 0.1f, [&](float v) { values.push_back(v); }, owner)
        .SetEase(Ease::Linear);
    Tweens::DelayedCall(0.1f, [&] { ++calls; });
    runtime.RunFrames(5);
    EXPECT_EQ(calls, 0);
    // Five of six frames have run, so a linear 100 to 0 stands at 100 * (1 - 5/6), about 16.7.
    EXPECT_NEAR(values.back(), 100.0f / 6, 1e-3f);
    runtime.RunFrame();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(values.size(), 6u);
    EXPECT_EQ(values.back(), 0.0f);
    // Extra frames show that a finished tween neither calls its setter nor fires its call a second
    // time.
    runtime.RunFrames(10);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(values.size(), 6u);
}

TEST(Tweens, EachRuntimeGetsItsOwnRunner) {
    // Declared outside the block so that the handle outlives the runtime its tween belonged to.
    TweenHandle old;
    {
        Runtime first;
        ObjectRef target = first.CreateObject("piece");
        old = Tweens::MoveWorld(target, {1, 0, 0}, 1.0f).OnComplete([] {
            ADD_FAILURE() << "runner of a dead runtime ran";
        });
        first.RunFrames(3);
        EXPECT_TRUE(old.IsActive());
    }
    Runtime second;
    EXPECT_FALSE(old.IsActive());
    // Setters on a handle whose runner is gone do nothing and still return something to chain on.
    // Kill(true) must not reach the failing callback above.
    old.SetEase(Ease::OutBounce).SetDelay(1).Kill(true);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);

    ObjectRef target = second.CreateObject("piece");
    Tweens::MoveWorld(target, {0, 3, 0}, kSeconds);
    {
        Runtime inner;  // current until it ends; its tweens are its own
        EXPECT_EQ(Tweens::ActiveCount(), 0u);
        ObjectRef innerTarget = inner.CreateObject("inner");
        Tweens::MoveWorld(innerTarget, {1, 0, 0}, kSeconds);
        inner.RunFrames(kFrames);
        EXPECT_EQ(innerTarget->Position(), (Vec3{1, 0, 0}));
    }
    // Made after the inner runtime has ended, so it must find the outer runtime's existing runner
    // again.
    Tweens::ScaleLocal(target, {5, 5, 5}, kSeconds);
    EXPECT_EQ(CountObjectsNamed(second, "Tweens"), 1) << "the outer runtime keeps its runner";
    // The outer move is still waiting at its start: the 12 frames run by the inner runtime did not
    // advance it.
    EXPECT_EQ(Tweens::ActiveCount(), 2u);
    second.RunFrames(kFrames);
    EXPECT_EQ(target->Position(), (Vec3{0, 3, 0}));
    EXPECT_EQ(target->LocalScale(), (Vec3{5, 5, 5}));
}
