#pragma once
// A scene component that plays clips through one of the mixer's groups: one main sound
// (Play, optionally looping) and any number of one-shots over it.

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_group.h"
#include "engine/audio/voice_pool.h"
#include "engine/component.h"

namespace Engine {

class AudioSource : public Component {
public:
    /// What Play() plays; none plays nothing.
    std::shared_ptr<const AudioClip> clip;
    /// Play() repeats the clip seamlessly until Stop(); read when Play() starts.
    bool loop = false;
    /// The mixer group this source plays through; read when a sound starts.
    AudioGroup outputGroup = AudioGroup::Sfx;

    AudioSource() = default;
    ~AudioSource() override;

    /// A disabled source falls silent.
    void OnDisable() override;

    /// The source's own linear volume, 0..1 (1 at start).
    [[nodiscard]] float Volume() const { return m_volume; }
    /// Sets the linear volume, clamped to 0..1; sounds already playing follow at once.
    void SetVolume(float volume);

    /// Plays `clip` from its start, restarting it if it was playing; one-shots go on.
    /// Does nothing while the source is disabled or the game is silent.
    void Play();
    /// Plays `oneShot` once over whatever is playing, at `volumeScale` (0..1) of the volume.
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.0f);
    /// Stops the main sound and every one-shot.
    void Stop();
    /// Holds everything playing where it is; UnPause() goes on from there.
    void Pause();
    void UnPause();
    /// True while anything this source started is sounding (paused sounds do not count).
    [[nodiscard]] bool IsPlaying() const;
    /// True while the source holds paused sounds.
    [[nodiscard]] bool IsPaused() const;

private:
    struct Playing {
        VoiceId voice;
        float scale;  // of m_volume
    };
    void Prune();

    float m_volume = 1.0f;
    VoiceId m_main = 0;
    std::vector<Playing> m_oneShots;
};

}  // namespace Engine
