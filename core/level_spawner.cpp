/*
 * Chooses a level number, loads and instantiates that level, and reports how the attempt starts
 * and ends. SpawnLevel takes the number from the replay or from stored progress, and both ways
 * meet in Spawn. Later the complete or fail event arrives through EventManager. Two flags act as
 * latches: isAlreadySpawned admits one spawn, and isAlreadyActionTaken admits one outcome,
 * whichever comes first.
 */
#include "core/level_spawner.h"

#include "vocabulary/event_manager.h"
#include "core/level/level_data.h"
#include "core/game_play_manager.h"
#include "core/level_builder.h"
#include "core/level_replay.h"
#include "mechanisms/level_random.h"
#include "core/saturating_add.h"
#include "vocabulary/prefs_handler.h"
#include "vocabulary/variables.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/runtime.h"
#include "engine/store/prefs.h"

namespace Zorvik::Brikolt {

using ::Zorvik::Brikolt::Services::ProgressionStatus;

void LevelSpawner::OnEnable() {
    EventManager::OnLevelComplete.Subscribe<&LevelSpawner::LevelComplete>(this);
    EventManager::OnLevelFail.Subscribe<&LevelSpawner::LevelFail>(this);
}

// Mirrors OnEnable; a handler left subscribed would still be called while this component is
// disabled.
void LevelSpawner::OnDisable() {
    EventManager::OnLevelComplete.Unsubscribe<&LevelSpawner::LevelComplete>(this);
    EventManager::OnLevelFail.Unsubscribe<&LevelSpawner::LevelFail>(this);
}

void LevelSpawner::SpawnLevel() {
    if (isAlreadySpawned) return;
    // Set before the start event is raised, so a listener that calls SpawnLevel again returns at
    // once. The event goes out before loading, and so also for a level that then fails to load.
    isAlreadySpawned = true;
    EventManager::InvokeLevelStart();
    if (ReplayLevel() > 0) {
        SpawnReplay();
        return;
    }
    int index = Engine::Prefs::GetInt(PrefsHandler::CurrentLevel);
    Engine::Prefs::SetInt(PrefsHandler::CurrentLevelNumberForAd,
                          Engine::Prefs::GetInt(PrefsHandler::CurrentLevelNumber));
    if (index < 0) {
        // A damaged store: start the cycle again, as after the last level.
        Engine::Log::Write("Stored currentLevel " + std::to_string(index) + " is below 0; loading level 1");
        Engine::Prefs::SetInt(PrefsHandler::CurrentLevel, 0);
        index = 0;
    }
    if (isTesting) index = SaturatingAdd(index, startLevel);
    // The stored index counts from 0 and files count from 1, so a stored 4 plays Level-5.
    int number = SaturatingAdd(index, 1);
    if (number > Variables::TotalLevel) {
        // Past the last file the cycle restarts: with 20 levels, a stored 20 gives number 21, so 0
        // is stored and level 1 plays. CurrentLevelNumber is left alone, so the number shown to
        // the player keeps rising.
        Engine::Prefs::SetInt(PrefsHandler::CurrentLevel, 0);
        number = isTesting ? startLevel : 1;
    }
    // A level that did not load gets no Start report.
    if (!Spawn(number)) return;
    AddGaEvent(ProgressionStatus::Start, Engine::Prefs::GetInt(PrefsHandler::CurrentLevelNumber));
}

// A level played again from level select: its own number everywhere, stored progress untouched.
void LevelSpawner::SpawnReplay() {
    const int number = ReplayLevel();
    Engine::Prefs::SetInt(PrefsHandler::CurrentLevelNumberForAd, number);
    if (Spawn(number)) AddGaEvent(ProgressionStatus::Start, number);
}

bool LevelSpawner::Spawn(int number) {
    std::string path = _levelPath + std::to_string(number);
    Engine::Log::Info("Path is: " + path);
    std::shared_ptr<const LevelData> level = Engine::Resources::Load<LevelData>(path);
    if (!level) {
        // Stored before the event is raised, so a listener reading the field finds the same text
        // it is passed.
        loadError = Engine::Resources::LastError();
        onLoadFailed.Raise(loadError);
        return false;
    }
    // Every attempt draws its random weights afresh; the same attempt with the same taps plays the same.
    GamePlayManager* manager = GamePlayManager::Instance.Get();
    // Has to precede Instantiate, because building the level calls LevelRandom::SeedRun.
    LevelRandom::SetAttempt(manager ? manager->NextAttempt(number) : LevelRandom::FirstAttempt());
    Engine::Runtime::Current()->Instantiate(BuildLevelTemplate(level, levelAddOns));
    return true;
}

void LevelSpawner::LevelComplete() {
    if (isAlreadyActionTaken) return;
    isAlreadyActionTaken = true;
    // Both values are read before AdvanceLevel, which can end the replay or raise the shown
    // number; read afterwards, the report would name the wrong level.
    const bool replay = ReplayLevel() > 0;
    const int number = ShownLevelNumber();
    if (GamePlayManager* gameplay = GamePlayManager::Instance.Get()) gameplay->lastCompleted = {number, replay};
    if (!replay && number == Variables::TotalLevel) PrefsHandler::SetBool(PrefsHandler::IsToNotShowTutorial, true);
    AddGaEvent(ProgressionStatus::Complete, number);
    AdvanceLevel();
}

// Progress is not advanced here, so the same level stays next.
void LevelSpawner::LevelFail() {
    if (isAlreadyActionTaken) return;
    isAlreadyActionTaken = true;
    AddGaEvent(ProgressionStatus::Fail, ShownLevelNumber());
}

void LevelSpawner::AddGaEvent(::Zorvik::Brikolt::Services::ProgressionStatus status, int levelNumber) {
    EventManager::InvokeLevelProgress(status, levelNumber);
}

}  // namespace Zorvik::Brikolt
