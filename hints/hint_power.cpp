#include "hints/hint_power.h"

#include "vocabulary/event_manager.h"
#include "vocabulary/prefs_handler.h"
#include "vocabulary/variables.h"
#include "engine/store/prefs.h"

namespace Zorvik::Brikolt {

void AddHintPower(int amount) {
    Engine::Prefs::SetInt(PrefsHandler::HintPower, Engine::Prefs::GetInt(PrefsHandler::HintPower) + amount);
}

void GiveVideoHintReward(int amount) {
    EventManager::InvokePowerReward(Variables::PowerReward::Hint);
    AddHintPower(amount);
}

}  // namespace Zorvik::Brikolt
