#pragma once
// The game-wide event bus. Components subscribe when enabled and unsubscribe when disabled;
// raisers never know who listens.

#include <optional>

#include "engine/component.h"
#include "engine/event.h"
#include "services/analytics_types.h"
#include "vocabulary/variables.h"

namespace Zorvik::Brikolt {

class EventManager : public Engine::Component {
public:
    static inline Engine::Event<bool> OnRegisterMove;    // bool isToRegister
    static inline Engine::Event<float> OnAddCheckDelay;  // float delay
    static inline Engine::Event<> OnMovesCompleted;
    static inline Engine::Event<std::optional<bool>, int> OnPropInteraction;  // isUndo, propIndex
    static inline Engine::Event<bool> OnUiOpend;                              // bool isOpened
    static inline Engine::Event<> OnSkipReward;
    static inline Engine::Event<> OnHintUpdate;
    static inline Engine::Event<> OnShowHint;
    static inline Engine::Event<> OnLevelComplete;
    static inline Engine::Event<> OnLevelFail;
    static inline Engine::Event<bool> OnSetPropInteraction;  // bool isToStopInteraction
    static inline Engine::Event<Variables::PowerReward> OnPowerReward;
    /// A level is spawned, before its content is loaded: the ad façade starts its timer and banner.
    static inline Engine::Event<> OnLevelStart;
    /// Start, completion or failure of a level number, for the analytics reporter.
    static inline Engine::Event<::Zorvik::Brikolt::Services::ProgressionStatus, int> OnLevelProgress;

    static void InvokeRegisterMove(bool isToRegister) { OnRegisterMove.Raise(isToRegister); }
    static void InvokeAddCheckDelay(float delay) { OnAddCheckDelay.Raise(delay); }
    static void InvokeMovesCompleted() { OnMovesCompleted.Raise(); }
    /// `isUndo`: false for a wake, absent for a fling, true for an undo.
    static void InvokePropInteraction(std::optional<bool> isUndo, int propIndex) {
        OnPropInteraction.Raise(isUndo, propIndex);
    }
    static void InvokeUiOpened(bool isOpened) { OnUiOpend.Raise(isOpened); }
    static void InvokeSkipReward() { OnSkipReward.Raise(); }
    static void InvokeHintUpdate() { OnHintUpdate.Raise(); }
    static void InvokeShowHint() { OnShowHint.Raise(); }
    /// What the handlers store (the stars, the progress past the level) goes in one transaction.
    static void InvokeLevelComplete();
    /// Logs "LevelFail" on every raise, listened to or not.
    static void InvokeLevelFail();
    static void InvokeSetPropInteraction(bool isToStopInteraction) { OnSetPropInteraction.Raise(isToStopInteraction); }
    static void InvokePowerReward(Variables::PowerReward reward) { OnPowerReward.Raise(reward); }
    static void InvokeLevelStart() { OnLevelStart.Raise(); }
    static void InvokeLevelProgress(::Zorvik::Brikolt::Services::ProgressionStatus status, int levelNumber) {
        OnLevelProgress.Raise(status, levelNumber);
    }
};

}  // namespace Zorvik::Brikolt
