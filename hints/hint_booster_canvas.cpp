/*
 * Schedules one check on each enable and activates the offer panel if it passes.
 */
#include "hints/hint_booster_canvas.h"

#include "core/game_play_manager.h"
#include "vocabulary/prefs_handler.h"
#include "engine/game_object.h"
#include "engine/store/prefs.h"

namespace Zorvik::Brikolt {

void HintBoosterCanvas::OnEnable() {
    Invoke("CheckIfToShowBooster", kCheckDelay, [this] { CheckIfToShowBooster(); });
}

void HintBoosterCanvas::CheckIfToShowBooster() {
    if (Engine::Prefs::GetInt(PrefsHandler::HintPower) > 0) return;
    GamePlayManager* gameplay = GamePlayManager::Instance.Get();
    int failures = gameplay ? gameplay->LevelFailCounter() : 0;
    // Zero needs its own test, since 0 % 3 is also 0; a missing gameplay manager counts as zero
    // too. Counts of 3 and 6 pass, 4 does not.
    if (failures >= 1 && failures % kFailuresPerOffer == 0) {
        if (Engine::GameObject* panel = hintBooster.Get()) panel->SetActive(true);
    }
}

}  // namespace Zorvik::Brikolt
