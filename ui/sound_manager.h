#pragma once
// The one sound player of the process: the music source, the effects source, the effects table,
// and the mixer's brief switch to the effects snapshot while a one-shot plays.

#include <memory>
#include <vector>

#include "vocabulary/variables.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "ui/sounds_data.h"

namespace Engine {
class AudioClip;
class AudioMixer;
class AudioSource;
}  // namespace Engine

class SoundManager : public Engine::Component {
public:
    static inline Engine::Ref<SoundManager> Instance;

    Engine::Ref<Engine::AudioSource> gamePlayEffectsSource;
    Engine::Ref<Engine::AudioSource> backgroundSoundSource;
    std::vector<SoundsData> SoundDataArray;
    Engine::AudioMixer* audioMixer = nullptr;  // the process-wide mixer

    void OnStart() override;

    void PlayAudioClip(Zorvik::Brikolt::Variables::SoundName clipName);
    void PlayLoopAudioClip(Zorvik::Brikolt::Variables::SoundName clipName);
    void StopLoopAudioClip();
    void SetLoopSoundVolume(float volume);
    void PlayBgSound();
    void StopBgSound();
    void SetBgVolume();
    void SfxTransition();
    void OriginalTransition();
    void RevertToBg() { OriginalTransition(); }
    void StopAudioClip();
    void SetMixerSoundVolume(float value);
    void SetMixerMusicVolume(float value);
    [[nodiscard]] float GetMixerSound() const;
    void PlayClip(std::shared_ptr<const Engine::AudioClip> clip, bool isToPause);

private:
    [[nodiscard]] const SoundsData* Find(Zorvik::Brikolt::Variables::SoundName clipName) const;
    [[nodiscard]] Engine::AudioMixer& Mixer() const;
};
