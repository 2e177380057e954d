/*
 * Tracks the player's taps against the solution steps in hintList and replays the next unfinished
 * step when a hint is asked for. Check counts moves in moveIndex and lets JudgeForward or
 * JudgeUndo mark the pieces; wrongMoveIndex holds the move at which play left the solution, 0
 * meaning it has not. ShowHint undoes back past that move when there is one, then PlayHint starts
 * a coroutine that taps the pieces and ends in FinishHint. isHintRunning spans that whole stretch,
 * so a second request is refused until it is over.
 */
#include "hints/auto_hint_manager.h"

#include <memory>

#include "core/command_invoker.h"
#include "vocabulary/event_manager.h"
#include "core/interactable_prop.h"
#include "core/interaction_command.h"
#include "core/level_manager.h"
#include "vocabulary/prefs_handler.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/store/prefs.h"
#include "hints/hint_power.h"

namespace Zorvik::Brikolt {

namespace {

double Now() { return Engine::Runtime::Current()->Time().Time(); }

// A monitor whose piece no longer exists gives -1 instead of being dereferenced.
int IndexOf(const ProgressMonitor& monitor) {
    const InteractableProp* prop = monitor.prop.Get();
    return prop ? prop->propIndex : -1;
}

}  // namespace

void AutoHintManager::OnEnable() {
    Instance = this;
    EventManager::OnPropInteraction.Subscribe<&AutoHintManager::Check>(this);
    EventManager::OnShowHint.Subscribe<&AutoHintManager::ShowHint>(this);
    EventManager::OnMovesCompleted.Subscribe<&AutoHintManager::LevelOver>(this);
    EventManager::OnLevelComplete.Subscribe<&AutoHintManager::LevelOver>(this);
    EventManager::OnLevelFail.Subscribe<&AutoHintManager::LevelOver>(this);
}

// Must mirror OnEnable line for line: a subscription left behind would keep calling a disabled
// manager.
void AutoHintManager::OnDisable() {
    EventManager::OnPropInteraction.Unsubscribe<&AutoHintManager::Check>(this);
    EventManager::OnShowHint.Unsubscribe<&AutoHintManager::ShowHint>(this);
    EventManager::OnMovesCompleted.Unsubscribe<&AutoHintManager::LevelOver>(this);
    EventManager::OnLevelComplete.Unsubscribe<&AutoHintManager::LevelOver>(this);
    EventManager::OnLevelFail.Unsubscribe<&AutoHintManager::LevelOver>(this);
}

void AutoHintManager::OnUpdate() {
    if (!isToCheckTimerInUpdate) return;
    currentTime = static_cast<float>(Now()) - startCheckTime;
    if (currentTime <= moveCheckTime) return;
    isToCheckTimerInUpdate = false;
    startCheckTime = currentTime = moveCheckTime = 0.0f;
    wrongMoveIndex = tempWrongMove;
}

void AutoHintManager::LevelOver() { isLevelOver = true; }

// An empty hintList counts as done.
bool AutoHintManager::IsSolutionDone() const {
    for (const AutoHintData& step : hintList) {
        for (const ProgressMonitor& monitor : step.progressList) {
            if (!monitor.isUserInteracted) return false;
        }
    }
    return true;
}

void AutoHintManager::Check(std::optional<bool> isUndo, int propIndex) {
    if (isUndo.value_or(false)) {
        // Compared before the decrement, while moveIndex still numbers the move being undone. With
        // the wrong move at 3 and moveIndex at 5, two undos lower it to 3 and the third clears the
        // mark.
        if (wrongMoveIndex != 0 && wrongMoveIndex == moveIndex) {
            wrongMoveIndex = 0;
            Engine::Log::Write("Setting Wrong Move to zero");
        }
        --moveIndex;
        JudgeUndo(propIndex);
    } else {
        ++moveIndex;
        JudgeForward(propIndex);
    }
}

// Walks the steps in order until one contains the tapped piece. Pieces within a step may be tapped
// in any order, but passing a step that still has pending pieces makes this a wrong move. The
// piece is marked even then, and JudgeUndo clears it if the tap is taken back.
void AutoHintManager::JudgeForward(int propIndex) {
    for (AutoHintData& step : hintList) {
        bool matched = false;
        bool pending = false;
        for (ProgressMonitor& monitor : step.progressList) {
            if (monitor.isUserInteracted) continue;
            if (IndexOf(monitor) == propIndex) {
                monitor.isUserInteracted = true;
                if (!step.isToInteractWithMultipleProps) return;
                matched = true;
            } else {
                pending = true;
                if (step.isToInteractWithMultipleProps) moveCheckTime = monitor.timeDelay;
            }
        }
        if (step.isToInteractWithMultipleProps && matched) {
            if (pending) {
                // Each tap that leaves the group incomplete restarts the clock and becomes the
                // candidate wrong move; the tap that completes it stops the clock.
                tempWrongMove = moveIndex;
                startCheckTime = static_cast<float>(Now());
                isToCheckTimerInUpdate = true;
            } else {
                isToCheckTimerInUpdate = false;
                tempWrongMove = 0;
            }
            return;
        }
        // Only the first departure is recorded, since later wrong moves lie on top of it and are
        // undone with it.
        if (pending && wrongMoveIndex == 0) wrongMoveIndex = moveIndex;
    }
}

void AutoHintManager::JudgeUndo(int propIndex) {
    for (AutoHintData& step : hintList) {
        for (ProgressMonitor& monitor : step.progressList) {
            if (IndexOf(monitor) == propIndex) {
                monitor.isUserInteracted = false;
                return;
            }
        }
    }
}

void AutoHintManager::ShowHint() {
    // Once the moves are used up (or a result is in) a hint could only tap into a finished
    // level and lock its pieces: the power goes back instead.
    if (isLevelOver || isHintRunning) {
        GiveHintBack();
        return;
    }
    isHintRunning = true;
    isHintUtilized = false;
    EventManager::InvokeSetPropInteraction(true);
    if (wrongMoveIndex == 0) {
        PlayHint();
        return;
    }
    // The loop includes both ends: with moveIndex 5 and wrongMoveIndex 3, n is 2 and three undos
    // take back moves 5, 4 and 3.
    int n = moveIndex - wrongMoveIndex;
    for (int i = 0; i <= n; ++i) CommandInvoker::UndoCommand();
    // The undos already count as use, so the power is not returned even if the replay finds
    // nothing to tap.
    isHintUtilized = true;
    Invoke("PlayHint", kPlayHintDelay, [this] { PlayHint(); });
}

void AutoHintManager::PlayHint() {
    Engine::Runtime::Current()->RunAsync(ExecuteHintTask(Engine::Ref<AutoHintManager>(this)));
}

void AutoHintManager::ReplayTap(ProgressMonitor& monitor) {
    InteractableProp* prop = monitor.prop.Get();
    LevelManager* level = LevelManager::Instance.Get();
    if (!prop || !level) return;
    prop->isToStopInteraction = false;
    CommandInvoker::ExecuteCommand(std::make_unique<InteractionCommand>(monitor.prop, level->levelProps));
}

// Plays the first step that has untouched pieces: one tap for an ordinary step, all remaining
// pieces for a grouped one. self is held by value and tested again after each wait inside the
// loops, because the manager may be gone by then.
Engine::Async AutoHintManager::ExecuteHintTask(Engine::Ref<AutoHintManager> self) {
    // Indices, not references: the level may be unloaded at any wait.
    for (std::size_t i = 0; self && i < self->hintList.size(); ++i) {
        bool played = false;
        for (std::size_t j = 0; self && j < self->hintList[i].progressList.size(); ++j) {
            if (self->isLevelOver) break;
            if (self->hintList[i].progressList[j].isUserInteracted) continue;
            self->isHintUtilized = true;
            // The first tap goes out without a pause. Later ones wait for their own delay less the
            // offset: 0.5 and 0.25 seconds give 500 - 250 = 250 ms.
            if (played) {
                const ProgressMonitor& monitor = self->hintList[i].progressList[j];
                // A timeDelay shorter than timeOffset is authored wrong; it taps at once.
                int pause = static_cast<int>(monitor.timeDelay * 1000) - static_cast<int>(self->timeOffset * 1000);
                if (pause > 0) co_await Engine::Delay{pause};
                if (!self || self->isLevelOver) break;
            }
            self->ReplayTap(self->hintList[i].progressList[j]);
            played = true;
            if (!self->hintList[i].isToInteractWithMultipleProps) break;
        }
        if (played) {
            co_await Engine::Delay{0};  // one frame for the tap to settle into the world
            break;
        }
    }
    // Reached even when nothing was tapped or the level ended midway, so the pieces are released
    // as long as the manager still exists.
    co_await Engine::Delay{kUnlockDelayMs};
    if (AutoHintManager* manager = self.Get()) manager->FinishHint();
}

void AutoHintManager::FinishHint() {
    EventManager::InvokeSetPropInteraction(false);
    isHintRunning = false;
    // Still false only when no undo was made and no piece was left to tap, or the level ended
    // first.
    if (!isHintUtilized) GiveHintBack();
}

void AutoHintManager::GiveHintBack() {
    AddHintPower(1);
    EventManager::InvokeHintUpdate();
}

}  // namespace Zorvik::Brikolt
