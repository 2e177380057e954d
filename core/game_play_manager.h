#pragma once
// The gameplay singleton that survives scene loads: failure counter, "previous level was
// completed", the templates every level uses, and the undo stack's emptying at a level's end.

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/template.h"

namespace Zorvik::Brikolt {

class GamePlayManager : public Engine::Component {
public:
    static constexpr int kExecutionOrder = -1;
    static inline Engine::Ref<GamePlayManager> Instance;

    /// The tutorial pointer that tutorial levels copy.
    Engine::Template hintObject;
    /// Depth offset added to a piece's z on every tap, and once to every static part.
    float zOffset = 0.0f;
    /// The carrier template: an object with a 3D rigid body.
    Engine::Template rigidbody3dObject;
    /// From a level's completion until the next level's HUD reads and clears it.
    bool isLevelCompleted = false;
    /// The level file replayed from level select, 0 for none (see level_replay.h).
    int replayLevel = 0;
    /// The level last completed: the number the player saw, and whether it was a replay.
    struct CompletedLevel {
        int number = 0;
        bool replay = false;
    } lastCompleted;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void LevelFailing();
    void LevelComplete();
    /// Reloads the active scene by its build index.
    void Restart();
    [[nodiscard]] int LevelFailCounter() const { return levelFailCounter; }
    /// Which attempt at level `number` this build is: counted on while the same level is built
    /// again (a retry, a restart), from the first again for another level. Kept in memory only.
    [[nodiscard]] int NextAttempt(int number);

private:
    int levelFailCounter = 0;
    int attemptLevel = 0;
    int attemptsMade = 0;
};

}  // namespace Zorvik::Brikolt
