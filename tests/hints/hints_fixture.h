/*
 * Spawns levels together with their hints on top of the game scene, and records hint-related
 * events so that tests can ask what happened and when. Small builders make a row of sleeping boxes
 * and the steps of a solution, and SpawnWithHints turns such a level into a running one. Handlers
 * subscribed in SetUp append each event's name and game time to two parallel lists. A test usually
 * saves the list's size, triggers something, runs the scene and then calls TimeOf from that saved
 * position.
 */
#pragma once
// A game scene (see the game fixture) whose levels carry their hints, with a log of the
// hint-related events and their game times.

#include "tests/game/game_fixture.h"

#include "core/prefs_handler.h"
#include "hints/auto_hint_manager.h"
#include "hints/hint_manager.h"
#include "hints/level_hints.h"

namespace HintsTest {

using namespace GameTest;

/// Sleeping 1x1 boxes in a row above the floor, one per propIndex.
inline LevelData RowLevel(std::vector<int> propIndices, int budget) {
    LevelData level;
    level.file = "levels/Level-H.json";
    level.totalMoves = budget;
    // Centres are 1.2 apart, leaving 0.2 between boxes. Five pieces stand at -2.4, -1.2, 0, 1.2
    // and 2.4; a shorter row fills from the left.
    float x = -2.4f;
    for (int index : propIndices) {
        level.pieces.push_back(BoxPiece(index, x, 2, true));
        x += 1.2f;
    }
    level.staticParts.push_back(Floor());
    return level;
}

inline AutoHintStepData Single(std::vector<int> propIndices) {
    AutoHintStepData step;
    for (int index : propIndices) step.progressList.push_back({index, 0.0f});
    return step;
}

inline AutoHintStepData Multi(std::vector<std::pair<int, float>> pieces) {
    AutoHintStepData step;
    step.isToInteractWithMultipleProps = true;
    // The number paired with each piece is its time window in seconds, as in {2, 1.0f}.
    for (auto [index, delay] : pieces) step.progressList.push_back({index, delay});
    return step;
}

class HintsFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Watch(EventManager::OnSetPropInteraction, [this](bool stop) { Add(stop ? "lock" : "unlock"); });
        Watch(EventManager::OnShowHint, [this] { Add("showHint"); });
        Watch(EventManager::OnHintUpdate, [this] { Add("hintUpdate"); });
        Watch(EventManager::OnPropInteraction, [this](std::optional<bool> undo, int index) {
            // An event without a value is a fling, true is an undo and false a wake, so undoing
            // piece 4 is logged as "undo4".
            Add(std::string(undo ? (*undo ? "undo" : "wake") : "fling") + std::to_string(index));
        });
    }
    void TearDown() override {
        // Unsubscribes while the scene still exists, so nothing is logged during the base
        // teardown.
        for (auto& u : m_unsubscribe) u();
        GameFixture::TearDown();
    }

    Engine::ObjectRef SpawnWithHints(LevelData level) {
        Engine::ObjectRef root =
            runtime->Instantiate(BuildLevelTemplate(std::make_shared<LevelData>(std::move(level)), {AddLevelHints}));
        // One frame lets the new level start before a test taps anything.
        runtime->RunFrame();
        return root;
    }
    AutoHintManager& Hints() { return *AutoHintManager::Instance.Get(); }
    /// Game time of the first logged event `e` at or after index `from`; -1 when none.
    double TimeOf(const std::string& e, std::size_t from = 0) const {
        for (std::size_t i = from; i < hintEvents.size(); ++i) {
            // Matches the whole name, so "undo4" is not found by "undo".
            if (hintEvents[i] == e) return hintTimes[i];
        }
        return -1;
    }
    [[nodiscard]] int Power() const { return Engine::Prefs::GetInt(PrefsHandler::HintPower); }
    [[nodiscard]] double Now() const { return runtime->Time().Time(); }

    std::vector<std::string> hintEvents;
    std::vector<double> hintTimes;

private:
    void Add(std::string e) {
        hintEvents.push_back(std::move(e));
        // Events can arrive when there is no runtime; they get time 0 so that the two lists stay
        // equal in length.
        hintTimes.push_back(runtime ? runtime->Time().Time() : 0.0);
    }
    template <class E, class F>
    void Watch(E& event, F f) {
        auto id = event.Subscribe(f);
        m_unsubscribe.push_back([&event, id] { event.Unsubscribe(id); });
    }
    std::vector<std::function<void()>> m_unsubscribe;
};

}  // namespace HintsTest
