/*
 * Adds to the hint power kept in the prefs store; a video payout raises its reward event first,
 * then uses the same addition.
 */
#include "hints/hint_power.h"

#include "core/event_manager.h"
#include "core/prefs_handler.h"
#include "core/variables.h"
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
