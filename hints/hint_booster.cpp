#include "hints/hint_booster.h"

#include "ads/ads_caller.h"
#include "core/event_manager.h"
#include "core/prefs_handler.h"
#include "core/variables.h"
#include "engine/game_object.h"
#include "engine/store/prefs.h"
#include "hints/hint_power.h"
#include "engine/ui/button.h"

namespace Zorvik::Brikolt {

void HintBooster::OnEnable() {
    EventManager::InvokeUiOpened(true);
    if (auto* b = claimBtn.Get()) b->onClick.Subscribe(this, &HintBooster::ClaimBtnClick);
    if (auto* b = noThanksBtn.Get()) b->onClick.Subscribe(this, &HintBooster::NoThankBtnClick);
    Engine::Ref<HintBooster> self(this);
    hintRewardedCallback = [self](bool isToGiveReward) {
        if (HintBooster* booster = self.Get()) booster->GiveHintReward(isToGiveReward);
    };
}

void HintBooster::OnDisable() {
    if (auto* b = claimBtn.Get()) b->onClick.Unsubscribe(this, &HintBooster::ClaimBtnClick);
    if (auto* b = noThanksBtn.Get()) b->onClick.Unsubscribe(this, &HintBooster::NoThankBtnClick);
    hintRewardedCallback = nullptr;
}

void HintBooster::ClaimBtnClick() {
    Variables::rewardType = Variables::ObjectType::SkipLevel;
    if (AdsCaller* ads = AdsCaller::Instance.Get()) ads->ShowRewardedAd(hintRewardedCallback);
}

void HintBooster::GiveHintReward(bool isToGiveReward) {
    if (!isToGiveReward) return;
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
