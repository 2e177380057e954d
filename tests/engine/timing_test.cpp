/*
 * Runs a Runtime frame by frame and checks what depends on its clock: fixed steps, delayed calls,
 * routines, async delays, work posted from another thread, and pausing. A frame is 1/60 s unless
 * the rate is changed, so frame counts stand for durations and sixty frames make one second.
 * Components and coroutines record what happened to them, and the tests compare those records with
 * the clock. The pause test goes further and compares a paused run with one that never stopped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <thread>

#include "engine/main_thread_queue.h"
#include "engine/runtime.h"
#include "engine/tween/tweens.h"

using namespace Engine;

namespace {

// Records the name and game time of each call as it runs, so both order and lateness can be
// checked.
struct Timed : Component {
    std::vector<std::string> calls;
    std::vector<double> times;
    void Schedule(const std::string& name, double delay) {
        // The name is captured by value, since the argument is long gone when the call comes due.
        Invoke(name, delay, [this, name] {
            calls.push_back(name);
            times.push_back(Runtime::Current()->Time().Time());
        });
    }
};

// Runs frames until `done` or the frame limit; returns the frames run.
template <class Done>
int RunUntil(Runtime& runtime, Done done, int limit = 1000) {
    int frames = 0;
    // The condition is tested before the first frame, so 0 means it already held. A result equal
    // to the limit may mean it never did, which is why callers also check the outcome.
    while (!done() && frames < limit) {
        runtime.RunFrame();
        ++frames;
    }
    return frames;
}

}  // namespace

TEST(Clock, VirtualFramesAreExactAndFixedStepsKeepPace) {
    Runtime runtime;
    struct Counter : Component {
        int fixed = 0;
        void OnFixedStep() override { ++fixed; }
    };
    auto& counter = runtime.CreateObject("c")->AddComponent<Counter>();
    runtime.RunFrames(60);
    EXPECT_DOUBLE_EQ(runtime.Time().DeltaTime(), 1.0 / 60);
    EXPECT_NEAR(runtime.Time().Time(), 1.0, 1e-9);
    EXPECT_EQ(counter.fixed, 50) << "one second holds fifty 0.02 s steps";
    runtime.Time().SetTargetFrameRate(30);
    runtime.RunFrame();
    EXPECT_DOUBLE_EQ(runtime.Time().DeltaTime(), 1.0 / 30);
}

TEST(TimedCalls, RunOnceAfterTheirDelayInDueOrder) {
    Runtime runtime;
    auto& timed = runtime.CreateObject("t")->AddComponent<Timed>();
    timed.Schedule("later", 0.5);
    timed.Schedule("sooner", 0.1);
    // The same name twice makes two calls; the second does not replace the first.
    timed.Schedule("sooner", 0.1);
    runtime.RunFrames(60);
    EXPECT_EQ(timed.calls, (std::vector<std::string>{"sooner", "sooner", "later"}));
    EXPECT_GE(timed.times[0], 0.1);
    // Calls run on frames, so one may be late by up to a frame: due at 0.1 s, it has to run before
    // about 0.1167 s. The last term allows for rounding.
    EXPECT_LT(timed.times[0], 0.1 + 1.0 / 60 + 1e-9);
    EXPECT_GE(timed.times[2], 0.5);
}

TEST(TimedCalls, CancelByNameLeavesOthers) {
    Runtime runtime;
    auto& timed = runtime.CreateObject("t")->AddComponent<Timed>();
    timed.Schedule("a", 0.2);
    timed.Schedule("b", 0.2);
    timed.Schedule("a", 0.3);
    EXPECT_TRUE(timed.IsInvoking("a"));
    // Removes both calls of that name, the one due at 0.2 s and the one due at 0.3 s.
    timed.CancelInvoke("a");
    EXPECT_FALSE(timed.IsInvoking("a"));
    timed.CancelInvoke("absent");
    // Thirty frames are half a second, past every delay above, so a call that escaped the cancel
    // would show up.
    runtime.RunFrames(30);
    EXPECT_EQ(timed.calls, (std::vector<std::string>{"b"}));
}

TEST(TimedCalls, AreDroppedWhenTheirComponentIsDestroyed) {
    Runtime runtime;
    ObjectRef object = runtime.CreateObject("t");
    auto& timed = object->AddComponent<Timed>();
    bool ran = false;
    timed.Invoke("x", 0.1, [&] { ran = true; });
    runtime.Destroy(object);
    runtime.RunFrames(30);
    EXPECT_FALSE(ran);
    // An empty timer list shows that the call was removed, not merely skipped when it came due.
    EXPECT_EQ(runtime.Timers().Count(), 0u);
}

TEST(TimedCalls, StillRunWhileTheComponentIsDisabled) {
    Runtime runtime;
    auto& timed = runtime.CreateObject("t")->AddComponent<Timed>();
    timed.Schedule("x", 0.1);
    timed.SetEnabled(false);
    // Ten frames are about 0.167 s, enough for the 0.1 s delay.
    runtime.RunFrames(10);
    EXPECT_EQ(timed.calls.size(), 1u);
}

namespace {

struct Walker : Component {
    std::vector<std::string> steps;
    bool finished = false;
    // Notes a step after each wait, so the length of the list tells how far the routine got.
    Routine Walk() {
        steps.push_back("begin");
        co_await NextFrame{};
        steps.push_back("next frame");
        co_await WaitSeconds{0.5};
        steps.push_back("half a second");
        finished = true;
    }
};

}  // namespace

TEST(Routines, WaitForFramesAndSeconds) {
    Runtime runtime;
    auto& walker = runtime.CreateObject("w")->AddComponent<Walker>();
    runtime.RunFrame();
    walker.StartRoutine(walker.Walk());
    EXPECT_EQ(walker.steps, (std::vector<std::string>{"begin"})) << "runs at once up to its first wait";
    runtime.RunFrame();
    EXPECT_EQ(walker.steps.size(), 2u);
    // Read in the frame where the routine reached its second wait, so the half second is measured
    // from the wait's own start.
    double started = runtime.Time().Time();
    RunUntil(runtime, [&] { return walker.finished; });
    EXPECT_GE(runtime.Time().Time() - started, 0.5 - 1e-9);
    EXPECT_LT(runtime.Time().Time() - started, 0.5 + 1.0 / 60 + 1e-9);
}

TEST(Routines, StopWithTheirComponentAndWithTheirObjectsActivity) {
    Runtime runtime;
    ObjectRef object = runtime.CreateObject("w");
    auto& walker = object->AddComponent<Walker>();
    walker.StartRoutine(walker.Walk());
    object->SetActive(false);
    runtime.RunFrames(60);
    // Being active again must not revive the routine. The sixty frames after this outlast all its
    // waits, so a resumed one would have added steps.
    object->SetActive(true);
    runtime.RunFrames(60);
    EXPECT_EQ(walker.steps.size(), 1u) << "deactivation stopped it";

    walker.StartRoutine(walker.Walk());
    runtime.Destroy(object);
    runtime.RunFrames(60);  // nothing touches the freed component
    EXPECT_FALSE(object.IsAlive());

    ObjectRef other = runtime.CreateObject("w2");
    auto& w2 = other->AddComponent<Walker>();
    RoutineId id = w2.StartRoutine(w2.Walk());
    w2.StopRoutine(id);
    runtime.RunFrames(60);
    EXPECT_EQ(w2.steps.size(), 1u);
}

namespace {

// The handle is passed by value and so lives in the coroutine, but stage is a reference: the
// caller's variable has to outlive the routine.
Async CountDown(int& stage, ObjectRef target) {
    stage = 1;
    co_await Delay{100};
    stage = 2;
    co_await Delay{100};
    // The target may be gone by now: check before touching it.
    if (GameObject* o = target.Get()) o->SetName("touched");
    stage = 3;
}

}  // namespace

TEST(AsyncRoutines, ResumeBetweenFramesAfterTheirMilliseconds) {
    Runtime runtime;
    ObjectRef target = runtime.CreateObject("t");
    int stage = 0;
    runtime.RunAsync(CountDown(stage, target));
    EXPECT_EQ(stage, 1);
    int frames = RunUntil(runtime, [&] { return stage == 2; });
    // 100 ms is six frames of 1/60 s; a seventh is allowed for.
    EXPECT_GE(frames, 6);
    EXPECT_LE(frames, 7);
    // Destroyed during the second delay, so the routine finds no object, skips the renaming and
    // still reaches its last stage.
    runtime.Destroy(target);
    RunUntil(runtime, [&] { return stage == 3; });
    EXPECT_EQ(stage, 3);
    EXPECT_EQ(runtime.PendingAsyncCount(), 0u);
}

TEST(MainThreadQueue, RunsWorkFromOtherThreadsBetweenFrames) {
    Runtime runtime;
    std::thread::id ranOn;
    std::thread worker([&] { MainThreadQueue::Post([&] { ranOn = std::this_thread::get_id(); }); });
    // Joined first, so the post has surely happened before the count is read. The work is still
    // waiting then, as no frame has run.
    worker.join();
    EXPECT_EQ(MainThreadQueue::Pending(), 1u);
    runtime.RunFrame();
    // A default thread id matches no running thread, so this also fails if the work never ran.
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(Determinism, SameFramesGiveTheSameBits) {
    auto run = [] {
        Runtime runtime;
        struct Integrator : Component {
            double x = 0.3, v = 1.7;
            void OnFixedStep() override {
                v -= 9.81 * 0.02 + std::sin(x) * 0.01;
                x += v * 0.02;
            }
        };
        auto& integrator = runtime.CreateObject("i")->AddComponent<Integrator>();
        // Ten seconds of play, feeding each step's result into the next, so that a small
        // difference would not stay hidden.
        runtime.RunFrames(600);
        return std::make_pair(integrator.x, runtime.Time().Time());
    };
    auto a = run();
    auto b = run();
    // Compares bits, not values: == would take 0.0 and -0.0 as equal. The pair is two doubles with
    // no padding between them, so every byte compared is part of a value.
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
}

namespace {

// Everything that runs on game time, recorded frame by frame.
struct GameTimeUser : Component {
    int fixedSteps = 0;
    double updateTime = 0;  // the sum of delta times seen
    std::vector<std::string> calls;
    bool gameWaitDone = false;
    bool unscaledWaitDone = false;
    void OnFixedStep() override { ++fixedSteps; }
    void OnUpdate() override { updateTime += Runtime::Current()->Time().DeltaTime(); }
    Routine WaitGame() {
        co_await WaitSeconds{1.0};
        gameWaitDone = true;
    }
    Routine WaitUnscaled() {
        co_await WaitSecondsUnscaled{0.5};
        unscaledWaitDone = true;
    }
};

// One setup for both runs, so that any difference between them comes from the pause. The tween
// callback captures this, so the object must stay where it was built.
struct PauseRun {
    Runtime runtime;
    GameTimeUser* user = nullptr;
    bool tweenDone = false;
    PauseRun() {
        user = &runtime.CreateObject("u")->AddComponent<GameTimeUser>();
        user->Invoke("call", 1.0, [u = user] { u->calls.push_back("call"); });
        user->StartRoutine(user->WaitGame());
        Tweens::DelayedCall(1.0f, [this] { tweenDone = true; });
    }
};

}  // namespace

TEST(GamePause, StandsGameTimeStillAndTheGameResumesExactlyWhereItWas) {
    PauseRun paused;
    Clock& clock = paused.runtime.Time();
    // Half a second, which leaves the one-second call, wait and tween halfway when the pause
    // begins.
    paused.runtime.RunFrames(30);
    const double before = clock.Time();
    const int stepsBefore = paused.user->fixedSteps;
    clock.SetPaused("ad", true);
    clock.SetPaused("settings", true);
    clock.SetPaused("ad", true);  // one hold per name
    paused.user->StartRoutine(paused.user->WaitUnscaled());
    paused.runtime.RunFrames(60);
    EXPECT_DOUBLE_EQ(clock.Time(), before);
    EXPECT_DOUBLE_EQ(clock.DeltaTime(), 0.0);
    // Unscaled time counts the held frames too: 30 + 60 = 90 frames, or 1.5 s.
    EXPECT_NEAR(clock.UnscaledTime(), 1.5, 1e-9);
    EXPECT_EQ(paused.user->fixedSteps, stepsBefore) << "physics stood still";
    EXPECT_TRUE(paused.user->calls.empty());
    EXPECT_FALSE(paused.user->gameWaitDone);
    EXPECT_FALSE(paused.tweenDone);
    EXPECT_TRUE(paused.user->unscaledWaitDone) << "what is shown over the pause keeps its own time";

    // One release must undo both "ad" requests; if they were counted, the game would still be held
    // after "settings" is released.
    clock.SetPaused("ad", false);
    paused.runtime.RunFrames(5);
    EXPECT_DOUBLE_EQ(clock.Time(), before) << "still held by the other name";
    clock.SetPaused("settings", false);
    paused.runtime.RunFrames(40);

    PauseRun straight;
    // 70 is the paused run's frames outside the hold, 30 before and 40 after; the 65 held frames
    // must leave no trace. At about 1.167 s, everything due at one second has run in both.
    straight.runtime.RunFrames(70);
    EXPECT_DOUBLE_EQ(clock.Time(), straight.runtime.Time().Time());
    EXPECT_EQ(paused.user->fixedSteps, straight.user->fixedSteps);
    // Exact equality is possible because the held frames add a delta of exactly 0 to the sum.
    EXPECT_DOUBLE_EQ(paused.user->updateTime, straight.user->updateTime);
    EXPECT_EQ(paused.user->calls, straight.user->calls);
    EXPECT_EQ(paused.user->calls.size(), 1u);
    EXPECT_TRUE(paused.user->gameWaitDone && straight.user->gameWaitDone);
    EXPECT_TRUE(paused.tweenDone && straight.tweenDone);
}
