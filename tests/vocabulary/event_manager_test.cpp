/*
 * Pins down how EventManager delivers events: synchronously, once to each enabled listener, and
 * with arguments unchanged. A Listener component subscribes and unsubscribes with its enabled
 * state and writes what it hears into a list, so one comparison checks both the calls and their
 * order. The subscriber lists are static and outlive each Runtime, so a listener that failed to
 * leave them would leak into later tests.
 */
#include <gtest/gtest.h>

#include "vocabulary/event_manager.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/runtime.h"

using Zorvik::Brikolt::EventManager;
using Zorvik::Brikolt::Variables;

namespace {

// Subscribes while enabled, as every game component does.
struct Listener : Engine::Component {
    std::vector<std::string> heard;
    void OnEnable() override {
        EventManager::OnLevelFail.Subscribe<&Listener::Failed>(this);
        EventManager::OnMovesCompleted.Subscribe<&Listener::MovesDone>(this);
        EventManager::OnPropInteraction.Subscribe<&Listener::Interaction>(this);
    }
    void OnDisable() override {
        // Each Subscribe needs its matching Unsubscribe with the same method and object. The lists
        // hold on to this component, and a leftover entry would be called twice after re-enabling
        // or outlive the component.
        EventManager::OnLevelFail.Unsubscribe<&Listener::Failed>(this);
        EventManager::OnMovesCompleted.Unsubscribe<&Listener::MovesDone>(this);
        EventManager::OnPropInteraction.Unsubscribe<&Listener::Interaction>(this);
    }
    void Failed() { heard.push_back("fail"); }
    void MovesDone() {
        heard.push_back("moves");
        // The goal check with no delay fails from inside this raise.
        EventManager::InvokeLevelFail();
        // Written after the nested raise returns, so its place in the list shows whether the inner
        // event ran at once or was put off.
        heard.push_back("moves end");
    }
    void Interaction(std::optional<bool> isUndo, int propIndex) {
        // The optional is tested before its value, so an empty flag becomes "fling" and is not
        // mistaken for false, which is "wake".
        heard.push_back(std::string(isUndo ? (*isUndo ? "undo" : "wake") : "fling") + std::to_string(propIndex));
    }
};

}  // namespace

// Goes through both ways of switching off, the component's own flag and its object's active state.
// If OnDisable were skipped in both rounds, the list would hold "fail" three times.
TEST(EventManagerTest, ComponentDisabledAndEnabledAgainIsSubscribedOnce) {
    Engine::Runtime runtime;
    auto& listener = runtime.CreateObject("l")->AddComponent<Listener>();
    listener.SetEnabled(false);
    listener.SetEnabled(true);
    listener.Object().SetActive(false);
    listener.Object().SetActive(true);
    EventManager::InvokeLevelFail();
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"fail"}));
}

TEST(EventManagerTest, NestedRaiseFinishesInsideTheOuterOne) {
    Engine::Runtime runtime;
    auto& listener = runtime.CreateObject("l")->AddComponent<Listener>();
    EventManager::InvokeMovesCompleted();
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"moves", "fail", "moves end"}));
}

TEST(EventManagerTest, OptionalUndoFlagKeepsItsThreeValues) {
    Engine::Runtime runtime;
    auto& listener = runtime.CreateObject("l")->AddComponent<Listener>();
    EventManager::InvokePropInteraction(false, 4);
    EventManager::InvokePropInteraction(std::nullopt, 5);
    EventManager::InvokePropInteraction(true, 6);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"wake4", "fling5", "undo6"}));
}

TEST(EventManagerTest, LevelFailLogsEvenWithNobodyListening) {
    // The capture has to exist before the raise, or the line would be logged before anything
    // collects it.
    Engine::Log::Capture capture;
    EventManager::InvokeLevelFail();
    EXPECT_EQ(capture.Lines(), (std::vector<std::string>{"LevelFail"}));
}

TEST(EventManagerTest, RaisingWithNoComponentEnabledDoesNothing) {
    {
        Engine::Runtime runtime;
        runtime.CreateObject("l")->AddComponent<Listener>();
    }  // the scene is gone and its components left the lists
    EXPECT_EQ(EventManager::OnLevelFail.Count(), 0u);
    EXPECT_EQ(EventManager::OnMovesCompleted.Count(), 0u);
    Engine::Log::Capture capture;
    // InvokeLevelFail is left out of these raises because it logs a line even without listeners,
    // which would break the empty check below.
    EventManager::InvokeSkipReward();
    EventManager::InvokeMovesCompleted();
    EventManager::InvokeUiOpened(true);
    EventManager::InvokePowerReward(Variables::PowerReward::Undo);
    EventManager::InvokeAddCheckDelay(0.5f);
    EXPECT_TRUE(capture.Lines().empty());
}
