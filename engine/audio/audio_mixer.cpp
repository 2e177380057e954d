#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/audio/audio_mixer_runner.h"
#include "engine/audio/decibels.h"
#include "engine/audio/voice_pool.h"
#include "engine/runtime.h"

namespace Engine {
namespace {

constexpr std::string_view kParameterNames[] = {AudioMixer::kMasterVolume, AudioMixer::kSfxVolume,
                                                AudioMixer::kBgVolume};
constexpr int kMaster = 0;
constexpr int kSfx = 1;
constexpr int kBg = 2;

struct SnapshotLevels {
    std::string_view name;
    float music;  // decibels
    float sfx;    // decibels
};
constexpr SnapshotLevels kSnapshots[] = {
    {AudioMixer::kSfxSnapshot, AudioMixer::kSfxMusicDuck, 0.0f},
    {AudioMixer::kBgPlaySnapshot, 0.0f, 0.0f},
};
constexpr int kBgPlayIndex = 1;

// Float durations of game code add up in doubles of frame time; a microsecond is far below a
// frame, and keeps a 0.5 s transition from needing a thirty-first frame.
constexpr double kTimeSlack = 1e-6;

int ParameterIndex(std::string_view name) {
    for (int i = 0; i < static_cast<int>(std::size(kParameterNames)); ++i) {
        if (kParameterNames[i] == name) return i;
    }
    return -1;
}

float TargetLevel(int snapshot, AudioGroup group) {
    return group == AudioGroup::Music ? kSnapshots[snapshot].music : kSnapshots[snapshot].sfx;
}

int GroupIndex(AudioGroup group) { return group == AudioGroup::Music ? 0 : 1; }

}  // namespace

std::string_view AudioSnapshot::Name() const { return kSnapshots[m_index].name; }

void AudioSnapshot::TransitionTo(double seconds) const { AudioMixer::Instance().StartTransition(m_index, seconds); }

AudioMixer& AudioMixer::Instance() {
    static AudioMixer mixer;
    return mixer;
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
    const int index = ParameterIndex(name);
    if (index < 0 || std::isnan(decibels)) return false;
    m_parameters[static_cast<std::size_t>(index)] = std::clamp(decibels, kSilentDecibels, 0.0f);
    Publish();
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& decibels) const {
    const int index = ParameterIndex(name);
    if (index < 0) return false;
    decibels = m_parameters[static_cast<std::size_t>(index)];
    return true;
}

std::optional<AudioSnapshot> AudioMixer::FindSnapshot(std::string_view name) const {
    for (int i = 0; i < static_cast<int>(std::size(kSnapshots)); ++i) {
        if (kSnapshots[i].name == name) return AudioSnapshot(i);
    }
    return std::nullopt;
}

float AudioMixer::SnapshotLevel(AudioGroup group) const { return m_level[static_cast<std::size_t>(GroupIndex(group))]; }

float AudioMixer::GroupGain(AudioGroup group) const {
    const int own = group == AudioGroup::Music ? kBg : kSfx;
    return DecibelsToGain(m_parameters[kMaster]) * DecibelsToGain(m_parameters[static_cast<std::size_t>(own)]) *
           DecibelsToGain(SnapshotLevel(group));
}

void AudioMixer::Reset() {
    m_parameters = {};
    m_target = kBgPlayIndex;
    m_level = {};
    m_from = {};
    m_transitioning = false;
    Publish();
}

void AudioMixer::StartTransition(int snapshot, double seconds) {
    m_target = snapshot;
    m_from = m_level;
    m_elapsed = 0.0;
    m_seconds = seconds;
    const Runtime* runtime = Runtime::Current();
    if (!(seconds > 0.0) || !runtime || !AudioMixerRunner::Find()) {
        m_transitioning = true;
        FinishTransition();
        return;
    }
    m_startFrame = runtime->Time().FrameCount();
    m_transitioning = true;
}

void AudioMixer::Advance(std::uint64_t frame, double seconds) {
    // A transition begun during a frame starts moving in the next one, whichever came first
    // in that frame, the runner's update or the call.
    if (!m_transitioning || frame <= m_startFrame) return;
    m_elapsed += seconds;
    if (m_elapsed >= m_seconds - kTimeSlack) {
        FinishTransition();
        return;
    }
    const float t = static_cast<float>(m_elapsed / m_seconds);
    for (AudioGroup group : {AudioGroup::Music, AudioGroup::Sfx}) {
        const auto g = static_cast<std::size_t>(GroupIndex(group));
        m_level[g] = m_from[g] + (TargetLevel(m_target, group) - m_from[g]) * t;
    }
    Publish();
}

void AudioMixer::FinishTransition() {
    if (!m_transitioning) return;
    m_transitioning = false;
    for (AudioGroup group : {AudioGroup::Music, AudioGroup::Sfx}) {
        m_level[static_cast<std::size_t>(GroupIndex(group))] = TargetLevel(m_target, group);
    }
    Publish();
}

void AudioMixer::Publish() const {
    if (VoicePool* voices = VoicePool::Active()) voices->ApplyGains();
}

}  // namespace Engine
