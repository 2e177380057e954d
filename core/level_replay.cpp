/*
 * Decides which level file is played and which number is shown, from two stored counters and the
 * replay level held by the gameplay manager. A replay level above 0 takes precedence over stored
 * progress; 0 means no replay.
 */
#include "core/level_replay.h"

#include "core/game_play_manager.h"
#include "core/saturating_add.h"
#include "engine/store/prefs.h"
#include "vocabulary/prefs_handler.h"
#include "vocabulary/variables.h"

namespace Zorvik::Brikolt {

int StoredLevelFile() {
    const int index = Engine::Prefs::GetInt(PrefsHandler::CurrentLevel);
    // The stored index counts from 0, files from 1. With 50 levels, index 49 gives file 50 and
    // index 50 wraps to 1.
    return index < 0 || SaturatingAdd(index, 1) > Variables::TotalLevel ? 1 : index + 1;
}

bool IsLevelReached(int file) {
    if (file < 1 || file > Variables::TotalLevel) return false;
    // After a wrap the stored file is low again, but the shown number has passed TotalLevel and
    // keeps every level open.
    return file <= StoredLevelFile() || Engine::Prefs::GetInt(PrefsHandler::CurrentLevelNumber) > Variables::TotalLevel;
}

int ReplayLevel() {
    const GamePlayManager* gameplay = GamePlayManager::Instance.Get();
    return gameplay ? gameplay->replayLevel : 0;
}

int PlayedLevelFile() {
    const int replay = ReplayLevel();
    return replay > 0 ? replay : StoredLevelFile();
}

int ShownLevelNumber() {
    const int replay = ReplayLevel();
    return replay > 0 ? replay : Engine::Prefs::GetInt(PrefsHandler::CurrentLevelNumber);
}

bool StartReplay(int file) {
    GamePlayManager* gameplay = GamePlayManager::Instance.Get();
    if (!gameplay || !IsLevelReached(file)) return false;
    gameplay->replayLevel = file == StoredLevelFile() ? 0 : file;
    return true;
}

void AdvanceLevel() {
    if (GamePlayManager* gameplay = GamePlayManager::Instance.Get(); gameplay && gameplay->replayLevel > 0) {
        const int next = gameplay->replayLevel + 1;
        // Cleared first, so a refused StartReplay leaves no replay. With level 5 stored, replay 3
        // goes on to 4, then back to stored progress.
        gameplay->replayLevel = 0;
        StartReplay(next);  // past the last level, or at the stored one: back to stored progress
        return;
    }
    const int index = Engine::Prefs::GetInt(PrefsHandler::CurrentLevel);
    const int number = Engine::Prefs::GetInt(PrefsHandler::CurrentLevelNumber);
    Engine::Prefs::SetInts({{PrefsHandler::CurrentLevel, SaturatingAdd(index, 1)},
                            {PrefsHandler::CurrentLevelNumber, SaturatingAdd(number, 1)}});
}

}  // namespace Zorvik::Brikolt
