/*
 * Keeps one manager alive across scene loads and tracks how levels end. While enabled it listens
 * for the level events: a fail or a completion sets the completed flag, empties the undo stack and
 * raises or clears the fail count. The level number and a running count together give each build
 * its attempt number.
 */
#include "core/game_play_manager.h"

#include "core/command_invoker.h"
#include "vocabulary/event_manager.h"
#include "engine/game_object.h"
#include "mechanisms/level_random.h"
#include "engine/runtime.h"

namespace Zorvik::Brikolt {

void GamePlayManager::OnCreate() {
    Engine::Runtime& runtime = *Engine::Runtime::Current();
    runtime.Time().SetTargetFrameRate(60);
    // A second copy destroys itself and returns before touching Instance, so the first manager
    // keeps its counters.
    if (Instance && Instance.Get() != this) {
        runtime.Destroy(ObjectHandle());
        return;
    }
    Instance = this;
    runtime.DontDestroyOnLoad(Object());
}

void GamePlayManager::OnEnable() {
    EventManager::OnLevelFail.Subscribe<&GamePlayManager::LevelFailing>(this);
    EventManager::OnLevelComplete.Subscribe<&GamePlayManager::LevelComplete>(this);
}

void GamePlayManager::OnDisable() {
    EventManager::OnLevelFail.Unsubscribe<&GamePlayManager::LevelFailing>(this);
    EventManager::OnLevelComplete.Unsubscribe<&GamePlayManager::LevelComplete>(this);
}

void GamePlayManager::LevelFailing() {
    isLevelCompleted = false;
    CommandInvoker::EmptyStack();
    ++levelFailCounter;
}

void GamePlayManager::LevelComplete() {
    isLevelCompleted = true;
    CommandInvoker::EmptyStack();
    levelFailCounter = 0;
}

int GamePlayManager::NextAttempt(int number) {
    if (number != attemptLevel) {
        attemptLevel = number;
        attemptsMade = 0;
    }
    // Building level 7 twice gives FirstAttempt() + 0, then + 1; building level 8 next starts from
    // + 0 again.
    return LevelRandom::FirstAttempt() + attemptsMade++;
}

void GamePlayManager::Restart() {
    Engine::Runtime& runtime = *Engine::Runtime::Current();
    runtime.Scenes().LoadScene(runtime.Scenes().ActiveBuildIndex());
}

}  // namespace Zorvik::Brikolt
