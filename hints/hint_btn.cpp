/*
 * Turns a press into either a hint paid from the stored power or a rewarded video, choosing by
 * whether the ad icon is active and not by the number itself. Both ways lead to ShowHint, which
 * raises the hint event, blocks the button for a second and takes one power off. The icon, the
 * counter and the stored power therefore have to move together: InitializeHintBtn sets the mode in
 * both directions, DeductHint switches to video mode when the power runs out, and UpdateHint
 * switches back once there is some.
 */
#include "hints/hint_btn.h"

#include <string>

#include "ads/ads_caller.h"
#include "vocabulary/event_manager.h"
#include "vocabulary/prefs_handler.h"
#include "vocabulary/variables.h"
#include "engine/game_object.h"
#include "engine/store/prefs.h"
#include "hints/hint_power.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "hints/auto_hint_manager.h"

namespace Zorvik::Brikolt {

namespace {

void SetActive(const Engine::ObjectRef& object, bool active) {
    if (Engine::GameObject* o = object.Get()) o->SetActive(active);
}

// Covers a replay that outlasts the one-second block; with no manager enabled, no hint counts as
// running.
bool HintRunning() {
    AutoHintManager* hints = AutoHintManager::Instance.Get();
    return hints && hints->IsHintRunning();
}

}  // namespace

void HintBtn::OnEnable() {
    InitializeHintBtn();
    if (auto* b = hintBtn.Get()) b->onClick.Subscribe<&HintBtn::OnHintClick>(this);
    EventManager::OnMovesCompleted.Subscribe<&HintBtn::DisableButtons>(this);
    EventManager::OnHintUpdate.Subscribe<&HintBtn::UpdateHint>(this);
    // The video may pay out after this button's scene is gone: hold a handle, not the button.
    Engine::Ref<HintBtn> self(this);
    _hintRewardedCallback = [self](bool isToGiveReward) {
        if (HintBtn* button = self.Get()) button->HintReward(isToGiveReward);
    };
}

void HintBtn::OnDisable() {
    if (auto* b = hintBtn.Get()) b->onClick.Unsubscribe<&HintBtn::OnHintClick>(this);
    EventManager::OnMovesCompleted.Unsubscribe<&HintBtn::DisableButtons>(this);
    EventManager::OnHintUpdate.Unsubscribe<&HintBtn::UpdateHint>(this);
    _hintRewardedCallback = nullptr;
}

// Sets the mode from the stored power in both directions; with none the counter is hidden, so its
// text is left alone.
void HintBtn::InitializeHintBtn() {
    int power = Engine::Prefs::GetInt(PrefsHandler::HintPower);
    bool hasPower = power >= 1;
    if (hasPower) {
        if (Engine::Text* text = counterText.Get()) text->text = std::to_string(power);
    }
    SetActive(adIcon, !hasPower);
    if (Engine::Text* text = counterText.Get()) text->Object().SetActive(hasPower);
}

void HintBtn::OnHintClick() {
    // A press while a hint still plays would stack a second replay on the first.
    if (isHintDisableTemporarily || HintRunning()) return;
    Engine::GameObject* icon = adIcon.Get();
    // A missing icon counts as power mode, the same reading IsReadyForHint uses.
    if (!icon || !icon->ActiveSelf()) {
        ShowHint();
        return;
    }
    Variables::rewardType = Variables::ObjectType::SkipLevel;
    if (AdsCaller* ads = AdsCaller::Instance.Get()) ads->ShowRewardedAd(_hintRewardedCallback);
}

void HintBtn::ShowHint() {
    EventManager::InvokeShowHint();
    DisableHintTemporarily();
    DeductHint();
}

void HintBtn::DeductHint() {
    int h = Engine::Prefs::GetInt(PrefsHandler::HintPower) - 1;
    // A power of 2 leaves 1 and the button stays in power mode; a power of 1 leaves 0 and brings
    // up the ad icon. The stored value is held at 0 and does not go below it.
    if (h > 0) {
        Engine::Prefs::SetInt(PrefsHandler::HintPower, h);
    } else {
        Engine::Prefs::SetInt(PrefsHandler::HintPower, 0);
        SetActive(adIcon, true);
        if (Engine::Text* text = counterText.Get()) text->Object().SetActive(false);
    }
    if (Engine::Text* text = counterText.Get()) text->text = std::to_string(h);
}

void HintBtn::DisableHintTemporarily() {
    isHintDisableTemporarily = true;
    if (Engine::Image* bulb = bulbIcon.Get()) {
        bulb->color = disableColor;
        Engine::Tweens::ScaleLocal(bulb->ObjectHandle(), smallScale, kBulbTweenSeconds);
    }
    Invoke("EnableHintBtn", kBlockSeconds, [this] { EnableHintBtn(); });
}

void HintBtn::EnableHintBtn() {
    isHintDisableTemporarily = false;
    if (Engine::Image* bulb = bulbIcon.Get()) {
        bulb->color = Engine::Color::White();
        Engine::Tweens::ScaleLocal(bulb->ObjectHandle(), {1, 1, 1}, kBulbTweenSeconds);
    }
}

void HintBtn::HintReward(bool isToGiveReward) {
    if (!isToGiveReward) return;
    // The payout must come before ShowHint, which deducts: 0 + 5 - 1 leaves 4, whereas deducting
    // first would stop at 0 and end with 5.
    GiveVideoHintReward(kVideoReward);
    Invoke("UpdateHint", kUpdateAfterReward, [this] { UpdateHint(); });
    ShowHint();
}

void HintBtn::UpdateHint() {
    int power = Engine::Prefs::GetInt(PrefsHandler::HintPower);
    if (Engine::Text* text = counterText.Get()) text->text = std::to_string(power);
    // With no power the mode is left as it is; going to video mode is DeductHint's job.
    if (power < 1) return;
    SetActive(adIcon, false);
    if (Engine::Text* text = counterText.Get()) text->Object().SetActive(true);
}

// Nothing in this class makes the button interactable again.
void HintBtn::DisableButtons() {
    if (Engine::Button* button = hintBtn.Get()) button->SetInteractable(false);
}

bool HintBtn::IsReadyForHint() const {
    const Engine::Button* button = hintBtn.Get();
    const Engine::GameObject* icon = adIcon.Get();
    return button && button->IsInteractable() && button->IsActiveAndEnabled() && !isHintDisableTemporarily &&
           !(icon && icon->ActiveSelf()) && !HintRunning();
}

}  // namespace Zorvik::Brikolt
