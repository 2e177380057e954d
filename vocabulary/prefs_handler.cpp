#include "vocabulary/prefs_handler.h"

#include "engine/store/prefs.h"

namespace Zorvik::Brikolt {

void PrefsHandler::SetBool(std::string_view key, bool value) { Engine::Prefs::SetInt(key, value ? 1 : 0); }

bool PrefsHandler::GetBool(std::string_view key) { return Engine::Prefs::GetInt(key, 0) != 0; }

void PrefsHandler::DefaultValuesInitialize() {
    if (Engine::Prefs::GetInt(IsDefaultValuesInitialized, 0) != 0) return;
    Engine::Prefs::SetInt(HintPower, 3);
    Engine::Prefs::SetInt(UndoPower, 3);
    Engine::Prefs::SetInt(IsSound, 1);
    Engine::Prefs::SetInt(IsHaptics, 1);
    Engine::Prefs::SetInt(CurrentLevel, 0);
    Engine::Prefs::SetInt(CurrentLevelNumber, 1);
    Engine::Prefs::SetInt(CurrentLevelNumberForAd, 1);
    Engine::Prefs::SetInt(IsDefaultValuesInitialized, 1);
}

}  // namespace Zorvik::Brikolt
