#pragma once
// The process-wide audio mixer: a master bus over two groups, music and effects.
//
// A group's gain is the product of three faders, each in decibels (kSilentDecibels = silent,
// 0 dB = full): the master parameter (both groups), the group's own exposed parameter, and the
// group's level in the current snapshot. The parameters' names and the snapshots (a name and a
// level per group each, one of them the resting state) are the game's: settings/audio.json,
// read at first use. Exposed parameters are never touched by snapshots. The mixer keeps its
// state with or without an audio device; with one, every change is heard at once.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_group.h"
#include "engine/audio/audio_snapshot.h"

namespace Engine {

class AudioMixer {
public:
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    /// The one mixer of the process, set up from settings/audio.json at first use. A bad file is
    /// logged in one line and leaves parameters "Master", "Effects", "Music" and one snapshot,
    /// "Default", at 0 dB. Main thread only.
    [[nodiscard]] static AudioMixer& Instance();

    /// Reads settings/audio.json again and applies it (as Configure). On failure fills `error`
    /// with one line "<file>: <JSON path>: <reason>" and changes nothing.
    bool Load(std::string& error);
    /// Takes the parameter names and snapshots of an audio settings document, then Reset();
    /// `file` names it in errors. On failure fills `error` and changes nothing.
    bool Configure(const nlohmann::json& document, std::string_view file, std::string& error);

    /// Sets an exposed parameter, decibels, clamped to [kSilentDecibels, 0]. False (and no
    /// change) for an unknown name or a value that is not a number.
    bool SetFloat(std::string_view name, float decibels);
    /// Reads an exposed parameter, decibels (0 until set). False for an unknown name.
    bool GetFloat(std::string_view name, float& decibels) const;

    /// The snapshot with this name, or none.
    [[nodiscard]] std::optional<AudioSnapshot> FindSnapshot(std::string_view name) const;
    /// The snapshot last transitioned to (the resting one at start), whether or not it is reached.
    [[nodiscard]] AudioSnapshot CurrentSnapshot() const { return AudioSnapshot(m_target); }
    /// True while a transition is under way.
    [[nodiscard]] bool IsTransitioning() const { return m_transitioning; }
    /// The snapshot level of a group as it stands now, part way through a transition or not,
    /// decibels.
    [[nodiscard]] float SnapshotLevel(AudioGroup group) const;
    /// The linear gain every sound of the group gets now, 0..1.
    [[nodiscard]] float GroupGain(AudioGroup group) const;

    /// Back to the start: parameters at 0 dB, the resting snapshot reached, no transition.
    void Reset();

private:
    friend class AudioSnapshot;
    friend class AudioMixerRunner;
    struct SnapshotLevels {
        std::string name;
        std::array<float, kAudioGroupCount> levels{};  // decibels, by GroupIndex
    };
    struct Settings {
        std::array<std::string, 3> parameterNames;  // master, effects, music
        std::vector<SnapshotLevels> snapshots;
        int resting = 0;
    };

    AudioMixer();
    /// Fills `settings` from an audio settings document; false and one line in `error` if bad.
    static bool Read(const nlohmann::json& document, std::string_view file, Settings& settings, std::string& error);
    [[nodiscard]] int ParameterIndex(std::string_view name) const;
    [[nodiscard]] float TargetLevel(int snapshot, AudioGroup group) const;

    void StartTransition(int snapshot, double seconds);
    /// Advances a transition begun before `frame` by `seconds`.
    void Advance(std::uint64_t frame, double seconds);
    /// Jumps a running transition to its end.
    void FinishTransition();
    void Publish() const;

    Settings m_settings;
    std::array<float, 3> m_parameters{};  // decibels, in the order of parameterNames
    int m_target = 0;                     // index into the snapshots
    std::array<float, kAudioGroupCount> m_from{};
    std::array<float, kAudioGroupCount> m_level{};
    bool m_transitioning = false;
    double m_elapsed = 0.0;
    double m_seconds = 0.0;
    std::uint64_t m_startFrame = 0;
};

}  // namespace Engine
