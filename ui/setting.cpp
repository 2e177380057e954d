#include "ui/setting.h"

#include "ads/ads_caller.h"
#include "ads/providers/ump_manager.h"
#include "vocabulary/event_manager.h"
#include "vocabulary/prefs_handler.h"
#include "engine/game_object.h"
#include "engine/runtime.h"
#include "engine/ui/animator.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/window/open_url.h"
#include "ui/sound_manager.h"
#include "ui/sound_volumes.h"

using Zorvik::Brikolt::EventManager;
using Zorvik::Brikolt::PrefsHandler;
namespace SoundVolumes = Zorvik::Brikolt::SoundVolumes;

namespace {
constexpr double kSwitchSwapDelay = 0.1;

void HoldPause(bool paused) {
    if (Engine::Runtime* runtime = Engine::Runtime::Current()) runtime->Time().SetPaused(Setting::kPauseHolder, paused);
}
}  // namespace

void Setting::OnEnable() {
    HoldPause(true);
    EventManager::InvokeUiOpened(true);
    Sync(m_sound);
    Sync(m_haptics);
    Sync(m_reduceMotion);
    ShowVolumes();
    if (AdsCaller* ads = AdsCaller::Instance.Get()) ads->ShowRectBanner();
}

void Setting::OnDisable() {
    KeepVolumes();  // a drag cut short by the panel closing
    // Otherwise an old failure message would still show at the next opening.
    if (Engine::Text* notice = privacyNotice.Get()) notice->text.clear();
    if (AdsCaller* ads = AdsCaller::Instance.Get()) ads->DestroyRectBanner();
    EventManager::InvokeUiOpened(false);
    HoldPause(false);
}

void Setting::Sync(Switch& which) {
    // Two routines on one switch could swap its visuals against each other, so the earlier one is
    // stopped first; an id of 0 means none was started.
    if (which.running.value != 0) StopRoutine(which.running);
    which.running = StartRoutine(SetSwitchUi(which));
}

Engine::Routine Setting::SetSwitchUi(Switch& which) {
    const bool on = PrefsHandler::GetBool(which.key);
    Engine::ObjectRef target = on ? *which.on : *which.off;
    Engine::ObjectRef other = on ? *which.off : *which.on;
    Engine::GameObject* visual = target.Get();
    Engine::Animator* animator = which.animator->Get();
    // A press undone within the swap delay leaves the visual right but the knob on its way to
    // the other side: it goes back, even though the visual needs no swap.
    const bool knobLeaving = animator && animator->CurrentState() == (on ? "off" : "on");
    // Example: a press from on to off plays "off"; a second press 0.05 s later finds the on visual
    // still active but the state already "off", so the routine carries on and plays "on".
    if (!visual || (visual->ActiveSelf() && !knobLeaving)) co_return;
    if (animator) animator->Play(on ? "on" : "off");
    co_await Engine::WaitSecondsUnscaled{kSwitchSwapDelay};  // the game is paused under the panel
    // Both references are resolved again after the wait, since either object may be gone by then.
    if (Engine::GameObject* shown = target.Get()) shown->SetActive(true);
    if (Engine::GameObject* hidden = other.Get()) hidden->SetActive(false);
}

void Setting::SoundButtonClick() {
    const bool was = PrefsHandler::GetBool(PrefsHandler::IsSound);
    PrefsHandler::SetBool(PrefsHandler::IsSound, !was);
    // The preference is already written here, which PlayBgSound needs: it returns at once while
    // sound is off.
    if (SoundManager* sound = SoundManager::Instance.Get()) {
        if (was) {
            sound->StopBgSound();
        } else {
            sound->PlayBgSound();
        }
    }
    Sync(m_sound);
}

void Setting::HapticButtonClick() {
    PrefsHandler::SetBool(PrefsHandler::IsHaptics, !PrefsHandler::GetBool(PrefsHandler::IsHaptics));
    Sync(m_haptics);
}

void Setting::OpenPrivacyPolicy() {
    const bool opened = Engine::OpenUrl(PrivacyLink);
    Engine::Text* notice = privacyNotice.Get();
    if (!notice) return;
    // No browser (or no address): the player still learns where the policy is.
    // Where the policy is, said in the panel either way: a browser that opens nowhere in sight
    // leaves the player with nothing otherwise.
    notice->text = PrivacyLink.empty() ? "The privacy page is not available"
                   : opened            ? "Opening the policy in your browser:\n" + PrivacyLink
                                       : "Could not open a browser. The policy is at\n" + PrivacyLink;
}

void Setting::OpenPrivacyOptions() { UmpManager::ShowPrivacyOptionsForm(); }

void Setting::ReduceMotionButtonClick() {
    PrefsHandler::SetBool(Zorvik::Brikolt::ReduceMotion::Key, !Zorvik::Brikolt::ReduceMotion::IsOn());
    Sync(m_reduceMotion);
}

void Setting::MusicVolumeChanged(float value) {
    m_musicMoved = true;
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->SetMixerMusicVolume(value);
}

void Setting::EffectsVolumeChanged(float value) {
    m_effectsMoved = true;
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->SetMixerSoundVolume(value);
}

void Setting::ShowVolumes() {
    Engine::Slider* music = musicSlider.Get();
    Engine::Slider* effects = effectsSlider.Get();
    // Set without notifying, so opening the panel does not run the change handlers and touch the
    // mixer.
    if (music) music->SetValueWithoutNotify(SoundVolumes::Stored(SoundVolumes::MusicKey));
    if (effects) effects->SetValueWithoutNotify(SoundVolumes::Stored(SoundVolumes::EffectsKey));
    m_musicMoved = m_effectsMoved = false;
}

// Takes its values from the sliders, not from the argument, so OnDisable can call it with none.
// The moved flags stay set until the panel next opens; a repeat call with the same values writes
// nothing, because Store compares percents first.
void Setting::KeepVolumes(float) {
    // Only what the player moved: a slider left alone may show a stored value it could not take.
    Engine::Slider* music = musicSlider.Get();
    Engine::Slider* effects = effectsSlider.Get();
    if (music && m_musicMoved) SoundVolumes::Store(SoundVolumes::MusicKey, music->Value());
    if (effects && m_effectsMoved) SoundVolumes::Store(SoundVolumes::EffectsKey, effects->Value());
}
