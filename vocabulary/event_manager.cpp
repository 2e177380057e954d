/*
 * Raises the level-end events: completion under a Prefs guard held until its handlers return,
 * failure after a log line.
 */
#include "vocabulary/event_manager.h"

#include "engine/log.h"
#include "engine/store/prefs.h"

namespace Zorvik::Brikolt {

void EventManager::InvokeLevelComplete() {
    const Engine::Prefs::Together together;
    OnLevelComplete.Raise();
}

void EventManager::InvokeLevelFail() {
    Engine::Log::Info("LevelFail");
    OnLevelFail.Raise();
}

}  // namespace Zorvik::Brikolt
