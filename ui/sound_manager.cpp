/*
 * Plays effects and music through two audio sources and balances them in two ways: by the volumes
 * of the sources and by mixer snapshots. A one-shot switches the mixer to the effects snapshot and
 * schedules RevertToBg for the end of the clip; a loop occupies the effects source and can trade
 * volume with the music until StopLoopAudioClip. The play calls that take a sound name, and
 * PlayBgSound, do nothing while the sound preference is off.
 */
#include "ui/sound_manager.h"

#include <algorithm>
#include <cmath>

#include "vocabulary/mixer_names.h"
#include "vocabulary/prefs_handler.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "engine/runtime.h"
#include "ui/sound_volumes.h"

using Zorvik::Brikolt::PrefsHandler;
using Zorvik::Brikolt::Variables;

namespace {
constexpr double kSnapshotSeconds = 0.01;
// The slider's travel in decibels: 1 gives 0 dB, 0.5 gives -25 and 0 gives -50.
constexpr float kSliderRangeDecibels = -50.0f;
}  // namespace

Engine::AudioMixer& SoundManager::Mixer() const { return audioMixer ? *audioMixer : Engine::AudioMixer::Instance(); }

void SoundManager::OnStart() {
    Instance = this;
    // The result panels reload the scene to leave a level, and this object has to survive that.
    Engine::Runtime::Current()->DontDestroyOnLoad(Object());
    // The player's volumes from the settings panel, before anything is heard.
    Zorvik::Brikolt::SoundVolumes::Apply(*this);
    PlayBgSound();
}

// The first row with the name wins; null when the table has none.
const SoundsData* SoundManager::Find(Variables::SoundName clipName) const {
    for (const SoundsData& row : SoundDataArray) {
        if (row.SoundName == clipName) return &row;
    }
    return nullptr;
}

void SoundManager::PlayAudioClip(Variables::SoundName clipName) {
    if (!PrefsHandler::GetBool(PrefsHandler::IsSound)) return;
    const SoundsData* row = Find(clipName);
    // A clip that failed to load plays nothing, so the music is not ducked for it.
    if (!row || !row->AudioClip) return;
    SfxTransition();
    if (Engine::AudioSource* effects = gamePlayEffectsSource.Get()) {
        // SetLoopSoundVolume may have left this source quieter.
        effects->SetVolume(1.0f);
        effects->PlayOneShot(row->AudioClip);
    }
    Invoke("RevertToBg", row->AudioClip->Length(), [this] { RevertToBg(); });
}

void SoundManager::PlayLoopAudioClip(Variables::SoundName clipName) {
    if (!PrefsHandler::GetBool(PrefsHandler::IsSound)) return;
    const SoundsData* row = Find(clipName);
    Engine::AudioSource* effects = gamePlayEffectsSource.Get();
    if (!row || !effects) return;
    effects->clip = row->AudioClip;
    effects->loop = true;
    effects->Play();
}

void SoundManager::StopLoopAudioClip() {
    if (Engine::AudioSource* effects = gamePlayEffectsSource.Get()) {
        effects->loop = false;
        effects->Stop();
    }
    // Gives the music back the volume SetLoopSoundVolume took from it.
    if (Engine::AudioSource* music = backgroundSoundSource.Get()) music->SetVolume(1.0f);
}

void SoundManager::SetLoopSoundVolume(float volume) {
    // The loop is kept at 0.2 or more and the music takes the rest: 0.5 gives 0.5 and 0.5, while
    // 0.1 gives 0.2 and 0.9. Above 0.8 the music holds at 0.15, so a loop at 0.95 does not push it
    // down to 0.05.
    if (Engine::AudioSource* effects = gamePlayEffectsSource.Get()) effects->SetVolume(std::max(volume, 0.2f));
    if (Engine::AudioSource* music = backgroundSoundSource.Get())
        music->SetVolume(volume > 0.8f ? 0.15f : 1.0f - volume);
}

void SoundManager::PlayBgSound() {
    if (!PrefsHandler::GetBool(PrefsHandler::IsSound)) return;
    if (Engine::AudioSource* music = backgroundSoundSource.Get()) music->Play();
}

void SoundManager::StopBgSound() {
    if (Engine::AudioSource* music = backgroundSoundSource.Get()) music->Stop();
}

void SoundManager::SetBgVolume() {
    if (Engine::AudioSource* music = backgroundSoundSource.Get()) {
        // Silences the source without stopping it, unlike StopBgSound.
        music->SetVolume(PrefsHandler::GetBool(PrefsHandler::IsSound) ? 1.0f : 0.0f);
    }
}

void SoundManager::SfxTransition() {
    if (auto snapshot = Mixer().FindSnapshot(Zorvik::Brikolt::MixerNames::SfxSnapshot))
        snapshot->TransitionTo(kSnapshotSeconds);
}

void SoundManager::OriginalTransition() {
    if (auto snapshot = Mixer().FindSnapshot(Zorvik::Brikolt::MixerNames::BgPlaySnapshot))
        snapshot->TransitionTo(kSnapshotSeconds);
}

void SoundManager::StopAudioClip() {
    // The pending revert has to go, or it could fire in the middle of a later one-shot and end
    // that clip's effects snapshot early.
    CancelInvoke("RevertToBg");
    OriginalTransition();
}

void SoundManager::SetMixerSoundVolume(float value) {
    Mixer().SetFloat(Zorvik::Brikolt::MixerNames::SfxVolume, (1.0f - value) * kSliderRangeDecibels);
}

void SoundManager::SetMixerMusicVolume(float value) {
    Mixer().SetFloat(Zorvik::Brikolt::MixerNames::BgVolume, (1.0f - value) * kSliderRangeDecibels);
}

float SoundManager::GetMixerSound() const {
    float v = 0.0f;
    Mixer().GetFloat(Zorvik::Brikolt::MixerNames::MasterVolume, v);
    return 1.0f - std::fabs(v / -kSliderRangeDecibels);
}

void SoundManager::PlayClip(std::shared_ptr<const Engine::AudioClip> clip, bool isToPause) {
    Engine::AudioSource* effects = gamePlayEffectsSource.Get();
    if (!effects) return;
    // Replaced only when it differs, so pausing and resuming one clip leaves the source's clip
    // alone.
    if (effects->clip != clip) effects->clip = std::move(clip);
    if (isToPause) {
        effects->Pause();
    } else {
        effects->Play();
    }
}
