/*
 * Plays sounds and haptics in answer to events it subscribes to while enabled. Completing a level
 * plays an intro at once and a second sound after kCompleteEffectDelay, while failing plays just
 * one. Without a SoundManager the sounds are skipped.
 */
#include "ui/effect_manager.h"

#include "vocabulary/event_manager.h"
#include "vocabulary/prefs_handler.h"
#include "services/haptics/haptics_registry.h"
#include "ui/sound_manager.h"

namespace Zorvik::Brikolt {

namespace {
constexpr double kCompleteEffectDelay = 1.2;

void Play(Variables::SoundName name) {
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlayAudioClip(name);
}
}  // namespace

void EffectManager::OnEnable() {
    EventManager::OnLevelComplete.Subscribe<&EffectManager::LevelComplete>(this);
    EventManager::OnLevelFail.Subscribe<&EffectManager::LevelFail>(this);
    EventManager::OnPropInteraction.Subscribe<&EffectManager::PropInteraction>(this);
}

void EffectManager::OnDisable() {
    // Mirrors OnEnable: a handler added there must be removed here too, or the event would keep
    // calling a disabled component.
    EventManager::OnLevelComplete.Unsubscribe<&EffectManager::LevelComplete>(this);
    EventManager::OnLevelFail.Unsubscribe<&EffectManager::LevelFail>(this);
    EventManager::OnPropInteraction.Unsubscribe<&EffectManager::PropInteraction>(this);
}

void EffectManager::LevelComplete() {
    Play(Variables::SoundName::CompleteIntro);
    Invoke("ShowCompleteEffect", kCompleteEffectDelay, [this] { ShowCompleteEffect(); });
}

void EffectManager::ShowCompleteEffect() { Play(Variables::SoundName::Complete); }

void EffectManager::LevelFail() { Play(Variables::SoundName::Fail); }

void EffectManager::PropInteraction(std::optional<bool> isUndo, int /*propIndex*/) {
    // The pulse has its own setting and comes with undos too; the drop sound is for moves that are
    // not undos, and an empty isUndo counts as one of those.
    if (PrefsHandler::GetBool(PrefsHandler::IsHaptics)) ::Zorvik::Brikolt::Services::Haptics::Instance().Pop();
    if (!isUndo || !*isUndo) Play(Variables::SoundName::Drop);
}

}  // namespace Zorvik::Brikolt
