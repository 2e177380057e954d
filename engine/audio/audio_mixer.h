#pragma once
// The process-wide audio mixer: a master bus over two groups, music and effects.
//
// A group's gain is the product of three faders, each in decibels (kSilentDecibels = silent,
// 0 dB = full): the exposed parameter "MasterVolume" (both groups), the group's own exposed
// parameter ("BGVolume" for music, "SFXVolume" for effects), and the group's level in the
// current snapshot. Snapshots:
//   "BGPlay"  music 0 dB, effects 0 dB   (the resting state)
//   "SFX"     music -6 dB, effects 0 dB  (a one-shot is playing: the music steps back)
// Exposed parameters are never touched by snapshots. The mixer keeps its state with or
// without an audio device; with one, every change is heard at once.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/audio/audio_group.h"
#include "engine/audio/audio_snapshot.h"

namespace Engine {

class AudioMixer {
public:
    static constexpr std::string_view kMasterVolume = "MasterVolume";
    static constexpr std::string_view kSfxVolume = "SFXVolume";
    static constexpr std::string_view kBgVolume = "BGVolume";
    static constexpr std::string_view kSfxSnapshot = "SFX";
    static constexpr std::string_view kBgPlaySnapshot = "BGPlay";
    /// How far the "SFX" snapshot lowers the music, decibels.
    static constexpr float kSfxMusicDuck = -6.0f;

    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    /// The one mixer of the process. Main thread only.
    [[nodiscard]] static AudioMixer& Instance();

    /// Sets an exposed parameter, decibels, clamped to [kSilentDecibels, 0]. False (and no
    /// change) for an unknown name or a value that is not a number.
    bool SetFloat(std::string_view name, float decibels);
    /// Reads an exposed parameter, decibels (0 until set). False for an unknown name.
    bool GetFloat(std::string_view name, float& decibels) const;

    /// The snapshot with this name, or none.
    [[nodiscard]] std::optional<AudioSnapshot> FindSnapshot(std::string_view name) const;
    /// The snapshot last transitioned to ("BGPlay" at start), whether or not it is reached.
    [[nodiscard]] AudioSnapshot CurrentSnapshot() const { return AudioSnapshot(m_target); }
    /// True while a transition is under way.
    [[nodiscard]] bool IsTransitioning() const { return m_transitioning; }
    /// The snapshot level of a group as it stands now, part way through a transition or not,
    /// decibels.
    [[nodiscard]] float SnapshotLevel(AudioGroup group) const;
    /// The linear gain every sound of the group gets now, 0..1.
    [[nodiscard]] float GroupGain(AudioGroup group) const;

    /// Back to the start: parameters at 0 dB, snapshot "BGPlay" reached, no transition.
    void Reset();

private:
    friend class AudioSnapshot;
    friend class AudioMixerRunner;
    AudioMixer() = default;

    void StartTransition(int snapshot, double seconds);
    /// Advances a transition begun before `frame` by `seconds`.
    void Advance(std::uint64_t frame, double seconds);
    /// Jumps a running transition to its end.
    void FinishTransition();
    void Publish() const;

    std::array<float, 3> m_parameters{};  // decibels, in the order of kParameterNames
    int m_target = 1;                     // index of "BGPlay"
    std::array<float, kAudioGroupCount> m_from{};
    std::array<float, kAudioGroupCount> m_level{};
    bool m_transitioning = false;
    double m_elapsed = 0.0;
    double m_seconds = 0.0;
    std::uint64_t m_startFrame = 0;
};

}  // namespace Engine
