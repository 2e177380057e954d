/*
 * Announces an open UI when enabled, then waits for one of two buttons: declining closes the
 * panel, while claiming asks for a rewarded video whose callback pays the power and closes by the
 * same path. The callback is rebuilt on each enable and cleared on disable, together with the
 * button subscriptions.
 */
#include "hints/hint_booster.h"

#include "ads/ads_caller.h"
#include "vocabulary/event_manager.h"
#include "vocabulary/prefs_handler.h"
#include "vocabulary/variables.h"
#include "engine/game_object.h"
#include "engine/store/prefs.h"
#include "hints/hint_power.h"
#include "engine/ui/button.h"

namespace Zorvik::Brikolt {

void HintBooster::OnEnable() {
    EventManager::InvokeUiOpened(true);
    if (auto* b = claimBtn.Get()) b->onClick.Subscribe<&HintBooster::ClaimBtnClick>(this);
    if (auto* b = noThanksBtn.Get()) b->onClick.Subscribe<&HintBooster::NoThankBtnClick>(this);
    // The callback holds a handle and looks the panel up when it runs, so a payout that arrives
    // after the panel is gone does nothing.
    Engine::Ref<HintBooster> self(this);
    hintRewardedCallback = [self](bool isToGiveReward) {
        if (HintBooster* booster = self.Get()) booster->GiveHintReward(isToGiveReward);
    };
}

void HintBooster::OnDisable() {
    if (auto* b = claimBtn.Get()) b->onClick.Unsubscribe<&HintBooster::ClaimBtnClick>(this);
    if (auto* b = noThanksBtn.Get()) b->onClick.Unsubscribe<&HintBooster::NoThankBtnClick>(this);
    hintRewardedCallback = nullptr;
}

void HintBooster::ClaimBtnClick() {
    Variables::rewardType = Variables::ObjectType::SkipLevel;
    if (AdsCaller* ads = AdsCaller::Instance.Get()) ads->ShowRewardedAd(hintRewardedCallback);
}

void HintBooster::GiveHintReward(bool isToGiveReward) {
    if (!isToGiveReward) return;
    // The power is stored at once; only the event that refreshes its display waits 1.2 seconds.
    GiveVideoHintReward(kVideoReward);
    // Scheduled before the panel hides itself: a timed call still runs on an inactive object.
    Invoke("UpdateText", kUpdateTextDelay, [this] { UpdateText(); });
    NoThankBtnClick();
}

void HintBooster::NoThankBtnClick() {
    EventManager::InvokeUiOpened(false);
    Object().SetActive(false);
}

void HintBooster::UpdateText() { EventManager::InvokeHintUpdate(); }

}  // namespace Zorvik::Brikolt
