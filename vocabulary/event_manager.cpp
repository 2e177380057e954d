/*
 * Logs before raising, so the entry precedes anything the listeners do.
 */
#include "vocabulary/event_manager.h"

#include "engine/log.h"

namespace Zorvik::Brikolt {

void EventManager::InvokeLevelFail() {
    Engine::Log::Info("LevelFail");
    OnLevelFail.Raise();
}

}  // namespace Zorvik::Brikolt
