#pragma once
// Follows the player's moves against the level's authored solution, remembers the first move
// that left it, and on a hint request undoes back to just before that move and replays the
// next solution step as ordinary, undoable taps.

#include <optional>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "hints/auto_hint_data.h"

namespace Zorvik::Brikolt {

class AutoHintManager : public Engine::Component {
public:
    static constexpr double kPlayHintDelay = 1.3;  ///< seconds after the undos
    static constexpr int kUnlockDelayMs = 1000;    ///< after the replay
    /// The level's own, while it is enabled; the hint button asks it whether a hint runs.
    static inline Engine::Ref<AutoHintManager> Instance;

    std::vector<AutoHintData> hintList;
    /// How much shorter than timeDelay the replay's pauses are, seconds.
    float timeOffset = 0.1f;
    /// Move number of the recorded wrong move; 0: none.
    int wrongMoveIndex = 0;
    /// Forward interactions so far, less undos.
    int moveIndex = 0;
    /// The current hint undid or replayed something (else its power is given back).
    bool isHintUtilized = false;
    bool isToCheckTimerInUpdate = false;
    int tempWrongMove = 0;
    float moveCheckTime = 0.0f;
    float startCheckTime = 0.0f;
    float currentTime = 0.0f;

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    /// Handler of the prop-interaction event.
    void Check(std::optional<bool> isUndo, int propIndex);
    /// Handler of the show-hint event.
    void ShowHint();
    /// Starts the replay; also run by name ("PlayHint").
    void PlayHint();
    /// Gives back the hint power the button spent.
    void GiveHintBack();

    /// From a hint request until its pieces are unlocked again.
    [[nodiscard]] bool IsHintRunning() const { return isHintRunning; }
    /// Every step of the solution has been tapped.
    [[nodiscard]] bool IsSolutionDone() const;

private:
    void JudgeForward(int propIndex);
    void JudgeUndo(int propIndex);
    void LevelOver();
    /// The replay of the next step, then the unlock and the refund.
    static Engine::Async ExecuteHintTask(Engine::Ref<AutoHintManager> self);
    /// Taps one piece as the player's release would: an ordinary command on the undo stack.
    void ReplayTap(ProgressMonitor& monitor);
    void FinishHint();

    bool isHintRunning = false;
    /// The moves are used up or the level has its result: no hint may start or go on.
    bool isLevelOver = false;
};

}  // namespace Zorvik::Brikolt
