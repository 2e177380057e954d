/*
 * Fills and runs the two panels that end a level. Opening either one announces the open UI and,
 * when an AdsCaller exists, shows the rectangle banner and a timer ad if one is ready. The buttons
 * that leave a panel take the banner down before they reload the active scene. Panel parts are
 * looked up through references and skipped when absent, so a scene may leave them unset.
 */
#include <string>

#include "ads/ads_caller.h"
#include "core/game_play_manager.h"
#include "vocabulary/variables.h"
#include "vocabulary/event_manager.h"
#include "vocabulary/prefs_handler.h"
#include "engine/game_object.h"
#include "engine/runtime.h"
#include "engine/store/prefs.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_particle_emitter.h"
#include "ui/level_complete.h"
#include "ui/level_fail.h"
#include "ui/level_record.h"
#include "ui/level_stars.h"
#include "ui/motion/reduce_motion.h"

namespace Zorvik::Brikolt {

namespace {
constexpr double kConfettiDelay = 1.0;
constexpr Engine::Color kStarEarned{255, 190, 40, 255};
constexpr Engine::Color kStarMissed{206, 200, 212, 255};

void ReloadActiveScene() {
    Engine::Runtime& runtime = *Engine::Runtime::Current();
    runtime.Scenes().LoadScene(runtime.Scenes().ActiveBuildIndex());
}
}  // namespace

void LevelComplete::OnEnable() {
    EventManager::InvokeUiOpened(true);
    Initialize();
}

void LevelComplete::Initialize() {
    if (AdsCaller* ads = AdsCaller::Instance.Get()) {
        ads->ShowRectBanner();
        if (ads->IsTimerAdReady()) ads->ShowTimerAd();
    }
    // Progress has already moved on: the level just completed is one less (a replayed level
    // leaves progress alone and says its own number).
    const GamePlayManager* gameplay = GamePlayManager::Instance.Get();
    // Without a gameplay manager this counts as a normal completion, and the number comes from the
    // stored progress: a stored 8 shows "Level 7".
    const bool replay = gameplay && gameplay->lastCompleted.replay;
    const int number =
        replay ? gameplay->lastCompleted.number : Engine::Prefs::GetInt(PrefsHandler::CurrentLevelNumber) - 1;
    if (Engine::Text* text = levelNumberText.Get()) text->text = "Level " + std::to_string(number);
    const LevelStars* stars = levelStars.Get();
    const int earned = stars ? stars->Earned() : 0;
    // With 2 stars earned, icons 0 and 1 turn gold and the rest pale; without a LevelStars none is
    // gold.
    for (int i = 0; i < static_cast<int>(starIcons.size()); ++i) {
        if (Engine::Text* star = starIcons[i].Get()) star->color = i < earned ? kStarEarned : kStarMissed;
    }
    // The whole set played through (each lap of it): a card of its own before the levels start
    // again from the first.
    const bool end = !replay && number > 0 && number % Variables::TotalLevel == 0;
    if (Engine::GameObject* endCard = allLevelsDone.Get()) endCard->SetActive(end);
    if (Engine::GameObject* usual = card.Get()) usual->SetActive(!end);
    if (Engine::Text* total = totalStarsText.Get())
        total->text =
            "\u2605 " + std::to_string(LevelRecord::TotalStars()) + " / " + std::to_string(3 * Variables::TotalLevel);
    // Runs a second later, so ShowConfetti looks up the effect and reads the reduce-motion setting
    // at that moment, not when the panel opens.
    Invoke("ShowConfetti", kConfettiDelay, [this] { ShowConfetti(); });
}

void LevelComplete::ShowConfetti() {
    Engine::GameObject* effect = confetti.Get();
    if (!effect || ReduceMotion::IsOn()) return;
    effect->SetActive(true);
    // Our emitters wait to be told: showing the confetti is the moment it bursts.
    if (auto* particles = effect->GetComponent<Engine::UiParticleEmitter>()) particles->Play();
}

// Stores the number for the ads before the reload, so it is in place when the scene starts again.
// No level is picked here, as the progress has already moved on.
void LevelComplete::NextBtnClick() {
    Engine::Prefs::SetInt(PrefsHandler::CurrentLevelNumberForAd,
                          Engine::Prefs::GetInt(PrefsHandler::CurrentLevelNumber));
    Restart();
}

void LevelComplete::OpenLevelSelect() {
    if (Engine::GameObject* menu = levelSelectMenu.Get()) menu->SetActive(true);
}

void LevelComplete::Restart() {
    if (AdsCaller* ads = AdsCaller::Instance.Get()) ads->DestroyRectBanner();
    ReloadActiveScene();
}

void LevelFail::OnEnable() {
    EventManager::InvokeUiOpened(true);
    AdsCaller* ads = AdsCaller::Instance.Get();
    if (ads) ads->ShowRectBanner();
    // Only the icon's punch depends on the motion setting; the banner and the timer ad come either
    // way.
    if (!ReduceMotion::IsOn()) Engine::Tweens::PunchScale(failIcon, {1, 1, 1}, 0.2f, 10, 1.0f);
    if (ads && ads->IsTimerAdReady()) ads->ShowTimerAd();
}

// The ads caller is looked up again here, since the one found in OnEnable may be gone by the time
// the button is pressed.
void LevelFail::RestartScene() {
    if (AdsCaller* ads = AdsCaller::Instance.Get()) ads->DestroyRectBanner();
    ReloadActiveScene();
}

}  // namespace Zorvik::Brikolt
