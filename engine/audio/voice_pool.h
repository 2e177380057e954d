#pragma once
// The channels of the open audio device and the sounds playing on them. Sources hold voice
// ids, not channels: a channel is reused once its sound ends, and an old id then reads as
// ended instead of reaching the new sound.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_group.h"

namespace Engine {

class AudioClip;

/// One started sound; 0 is none.
using VoiceId = std::uint64_t;

class VoicePool {
public:
    /// Takes over `channels` mixing channels of the open device.
    VoicePool(int channels, std::uint64_t session);
    /// Halts every sound.
    ~VoicePool();
    VoicePool(const VoicePool&) = delete;
    VoicePool& operator=(const VoicePool&) = delete;

    /// The pool of the open device, or nullptr when the game is silent.
    [[nodiscard]] static VoicePool* Active();

    /// Starts `clip` on a free channel at linear `volume` (0..1) times its group's gain, once
    /// or looping until stopped. 0 when no channel is free or the clip cannot be played.
    VoiceId Start(std::shared_ptr<const AudioClip> clip, bool loop, AudioGroup group, float volume);
    void Stop(VoiceId voice);
    void Pause(VoiceId voice);
    void Resume(VoiceId voice);
    /// Sets the voice's own linear volume, 0..1.
    void SetVolume(VoiceId voice, float volume);
    /// True while the voice sounds: started, not yet ended or stopped, and not paused.
    [[nodiscard]] bool IsPlaying(VoiceId voice) const;
    /// True while the voice is paused and not stopped.
    [[nodiscard]] bool IsPaused(VoiceId voice) const;
    /// Re-applies the mixer's group gains to every channel.
    void ApplyGains();
    /// The game's pause: pausing holds every sound playing now; lifting it resumes just those,
    /// so a sound its source paused stays paused, and sounds started meanwhile play on.
    void SetGamePaused(bool paused);

private:
    struct Channel {
        VoiceId voice = 0;
        AudioGroup group = AudioGroup::Sfx;
        float volume = 1.0f;
        bool heldByPause = false;
        std::shared_ptr<const AudioClip> clip;  // kept alive while it may be playing
    };
    /// The channel still playing (or paused on) this voice, or -1.
    [[nodiscard]] int ChannelOf(VoiceId voice) const;
    void ApplyGain(int channel) const;

    std::vector<Channel> m_channels;
    std::uint64_t m_session;
    bool m_gamePaused = false;
};

namespace detail {
/// Installs the pool sources reach through VoicePool::Active (the device does this).
void SetActiveVoices(VoicePool* pool);
}  // namespace detail

}  // namespace Engine
