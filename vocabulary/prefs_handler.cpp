/*
 * Keeps flags as integers in the preference store and seeds the starting values behind a flag of
 * the same kind.
 */
#include "vocabulary/prefs_handler.h"

#include "engine/store/prefs.h"

namespace Zorvik::Brikolt {

void PrefsHandler::SetBool(std::string_view key, bool value) { Engine::Prefs::SetInt(key, value ? 1 : 0); }

// Any nonzero integer counts as true, so a stored 2 reads the same as 1.
bool PrefsHandler::GetBool(std::string_view key) { return Engine::Prefs::GetInt(key, 0) != 0; }

void PrefsHandler::DefaultValuesInitialize() {
    // The flag is written in the same batch as the defaults, so hints spent from 3 down to 0 stay
    // at 0 on the next launch.
    if (Engine::Prefs::GetInt(IsDefaultValuesInitialized, 0) != 0) return;
    // One transaction: a kill half-way must not leave a level index without its number.
    Engine::Prefs::SetInts({{HintPower, 3},
                            {UndoPower, 3},
                            {IsSound, 1},
                            {IsHaptics, 1},
                            {CurrentLevel, 0},
                            {CurrentLevelNumber, 1},
                            {CurrentLevelNumberForAd, 1},
                            {IsDefaultValuesInitialized, 1}});
}

}  // namespace Zorvik::Brikolt
