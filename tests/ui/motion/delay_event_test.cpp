/*
 * Checks a component that runs its subscribed actions a set delay after its object is activated.
 * Tests configure it on an inactive object, activate that object and step frames, with a journal
 * or counter recording what ran. They cover order, repeated activation, an empty action list and
 * destruction during the wait.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/runtime.h"
#include "ui/motion/on_enable_delay_event.h"

using Zorvik::Brikolt::OnEnableDelayEvent;

namespace {

// The journal must be set before Heard runs, as the pointer is used without a check.
struct Listener : Engine::Component {
    std::vector<std::string>* journal = nullptr;
    void Heard() { journal->push_back("listener"); }
};

}  // namespace

TEST(OnEnableDelayEvent, RunsItsActionsInOrderOnceTheDelayAfterEachActivation) {
    Engine::Runtime runtime;
    std::vector<std::string> journal;
    Engine::ObjectRef panel = runtime.CreateObject("panel");
    // Keeps the delay from starting until the time and the actions are set.
    panel->SetActive(false);
    auto& delayed = panel->AddComponent<OnEnableDelayEvent>();
    delayed.delayTimeForEventInvoke = 0.5f;
    auto& listener = runtime.CreateObject("listener")->AddComponent<Listener>();
    listener.journal = &journal;
    delayed.onEnableDelayEvent.Subscribe([&] { journal.push_back("first"); });
    delayed.onEnableDelayEvent.Subscribe<&Listener::Heard>(&listener);
    delayed.onEnableDelayEvent.Subscribe([&] { journal.push_back("last"); });

    runtime.RunFrames(60);
    EXPECT_TRUE(journal.empty()) << "nothing before the object is active";
    panel->SetActive(true);
    // 0.5 s is 30 frames; stopping at 29 and going on to 31 leaves one frame of slack for rounding
    // in the summed frame times.
    runtime.RunFrames(29);
    EXPECT_TRUE(journal.empty());
    runtime.RunFrames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "listener", "last"}));

    journal.clear();
    runtime.Destroy(listener);  // a bound component that is gone is skipped
    // Only a new activation starts another delay, so the object is switched off and on again.
    panel->SetActive(false);
    panel->SetActive(true);
    runtime.RunFrames(31);
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "last"}));
}

TEST(OnEnableDelayEvent, WithNoActionsTheDelayEndsQuietly) {
    Engine::Runtime runtime;
    auto& delayed = runtime.CreateObject("panel")->AddComponent<OnEnableDelayEvent>();
    // The object is already active, so adding the component schedules the run at once, under this
    // method name.
    EXPECT_TRUE(delayed.IsInvoking("InvokeEvent"));
    runtime.RunFrames(2);
    EXPECT_FALSE(delayed.IsInvoking("InvokeEvent"));
}

TEST(OnEnableDelayEvent, ADestroyedObjectDropsItsPendingRun) {
    Engine::Runtime runtime;
    int runs = 0;
    Engine::ObjectRef panel = runtime.CreateObject("panel");
    panel->SetActive(false);
    auto& delayed = panel->AddComponent<OnEnableDelayEvent>();
    delayed.delayTimeForEventInvoke = 0.2f;
    delayed.onEnableDelayEvent.Subscribe([&] { ++runs; });
    panel->SetActive(true);
    // One frame of the 12 that 0.2 s takes, so the run is still pending when the panel goes.
    runtime.RunFrame();
    runtime.Destroy(panel);
    runtime.RunFrames(30);
    EXPECT_EQ(runs, 0);
}
