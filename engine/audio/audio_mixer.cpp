/*
 * Turns decibel settings into the linear gain that each group's sounds get. A settings document is
 * read into a fresh Settings, which replaces the old one only once the whole of it has proved
 * good. Timed snapshot changes are then moved along frame by frame by AudioMixerRunner, through
 * Advance. Once the mixer exists, a change of parameters or levels ends in Publish, which makes
 * the active voice pool ask back through GroupGain, so the new state must be complete before that
 * call. There is no locking.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/audio/audio_mixer_runner.h"
#include "engine/audio/decibels.h"
#include "engine/audio/voice_pool.h"
#include "engine/assets.h"
#include "engine/json/json_reader.h"
#include "engine/log.h"
#include "engine/runtime.h"

namespace Engine {
namespace {

// These index m_parameters and parameterNames, so they must keep the order of kParameterRoles.
// They are not GroupIndex values: music is 2 here but 0 there.
constexpr int kMaster = 0;
constexpr int kSfx = 1;
constexpr int kBg = 2;
// The roles of the three parameters, as audio.json keys them.
constexpr std::string_view kParameterRoles[] = {"master", "effects", "music"};

// Float durations of game code add up in doubles of frame time; a microsecond is far below a
// frame, and keeps a 0.5 s transition from needing a thirty-first frame.
constexpr double kTimeSlack = 1e-6;

int GroupIndex(AudioGroup group) { return group == AudioGroup::Music ? 0 : 1; }

}  // namespace

// The view points into the mixer's settings, so it lasts only until Load or Configure replaces
// them.
std::string_view AudioSnapshot::Name() const { return AudioMixer::Instance().m_settings.snapshots[m_index].name; }

void AudioSnapshot::TransitionTo(double seconds) const { AudioMixer::Instance().StartTransition(m_index, seconds); }

AudioMixer& AudioMixer::Instance() {
    static AudioMixer mixer;
    return mixer;
}

AudioMixer::AudioMixer() {
    m_settings.parameterNames = {"Master", "Effects", "Music"};
    m_settings.snapshots = {{"Default", {}}};
    // Not Load: that publishes the new gains, and the voices would ask for this mixer while it
    // is still being made.
    std::string error;
    std::optional<nlohmann::json> document = LoadSettings("audio", error);
    Settings settings;
    if (document && Read(*document, AssetPath("settings/audio.json").string(), settings, error)) {
        m_settings = std::move(settings);
        m_target = m_settings.resting;
        // The levels are set directly, without Publish, so that the constructor never calls back
        // into Instance().
        for (AudioGroup group : {AudioGroup::Music, AudioGroup::Sfx}) {
            m_level[static_cast<std::size_t>(GroupIndex(group))] = TargetLevel(m_target, group);
        }
    } else {
        Log::Write("AudioMixer: " + error + "; the mixer has one snapshot, \"Default\"");
    }
}

bool AudioMixer::Load(std::string& error) {
    std::optional<nlohmann::json> document = LoadSettings("audio", error);
    return document && Configure(*document, AssetPath("settings/audio.json").string(), error);
}

bool AudioMixer::Configure(const nlohmann::json& document, std::string_view file, std::string& error) {
    Settings settings;
    if (!Read(document, file, settings, error)) return false;
    m_settings = std::move(settings);
    // m_target is an index into the list just replaced, so it has to be set again before anything
    // looks up a level.
    Reset();
    return true;
}

// A JsonError raised anywhere in the block becomes the one line in `error`. By then `settings` may
// be half filled, which is why callers pass a local one and drop it on failure.
bool AudioMixer::Read(const nlohmann::json& document, std::string_view file, Settings& settings, std::string& error) {
    using namespace Engine::Json;
    try {
        JsonNode root(document, "$");
        JsonObject object(root);
        JsonNode parameters = object.Required("parameters");
        JsonObject names(parameters);
        for (std::size_t i = 0; i < std::size(kParameterRoles); ++i) {
            JsonNode name = names.Required(kParameterRoles[i]);
            settings.parameterNames[i] = name.String();
            if (settings.parameterNames[i].empty()) name.Fail("a parameter needs a name");
            // Lookup by name stops at the first match, so a second parameter of the same name
            // could never be reached.
            for (std::size_t j = 0; j < i; ++j) {
                if (settings.parameterNames[j] == settings.parameterNames[i])
                    name.Fail("names the same parameter as \"" + std::string(kParameterRoles[j]) + "\"");
            }
        }
        names.Finish();
        JsonNode list = object.Required("snapshots");
        if (list.Size() == 0) list.Fail("names no snapshots");
        for (std::size_t i = 0; i < list.Size(); ++i) {
            JsonObject entry(list.Element(i));
            SnapshotLevels snapshot;
            JsonNode name = entry.Required("name");
            snapshot.name = name.String();
            if (snapshot.name.empty()) name.Fail("a snapshot needs a name");
            for (const SnapshotLevels& other : settings.snapshots) {
                if (other.name == snapshot.name) name.Fail("repeats the snapshot \"" + snapshot.name + "\"");
            }
            snapshot.levels[GroupIndex(AudioGroup::Music)] = entry.Required("music").Float(kSilentDecibels, 0);
            snapshot.levels[GroupIndex(AudioGroup::Sfx)] = entry.Required("effects").Float(kSilentDecibels, 0);
            entry.Finish();
            settings.snapshots.push_back(std::move(snapshot));
        }
        JsonNode resting = object.Required("restingSnapshot");
        const std::string restingName = resting.String();
        // -1 stands for "not found". Snapshot names are unique by now, so at most one entry
        // matches and the loop needs no early exit.
        settings.resting = -1;
        for (std::size_t i = 0; i < settings.snapshots.size(); ++i) {
            if (settings.snapshots[i].name == restingName) settings.resting = static_cast<int>(i);
        }
        if (settings.resting < 0) resting.Fail("names no snapshot of the list: \"" + restingName + "\"");
        object.Finish();
    } catch (const JsonError& e) {
        error = FormatJsonError(file, e.path, e.reason);
        return false;
    }
    return true;
}

int AudioMixer::ParameterIndex(std::string_view name) const {
    for (std::size_t i = 0; i < m_settings.parameterNames.size(); ++i) {
        if (m_settings.parameterNames[i] == name) return static_cast<int>(i);
    }
    return -1;
}

float AudioMixer::TargetLevel(int snapshot, AudioGroup group) const {
    return m_settings.snapshots[static_cast<std::size_t>(snapshot)].levels[static_cast<std::size_t>(GroupIndex(group))];
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
    const int index = ParameterIndex(name);
    // NaN has to be turned away before the clamp, which would pass it on because comparisons with
    // it are false. Infinities are fine: minus infinity becomes kSilentDecibels.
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
    for (std::size_t i = 0; i < m_settings.snapshots.size(); ++i) {
        if (m_settings.snapshots[i].name == name) return AudioSnapshot(static_cast<int>(i));
    }
    return std::nullopt;
}

float AudioMixer::SnapshotLevel(AudioGroup group) const { return m_level[static_cast<std::size_t>(GroupIndex(group))]; }

// Gains are multiplied rather than decibels added, so a single fader at kSilentDecibels silences
// the group whatever the others say. With the master at -20 dB, the group at -20 dB and the
// snapshot at 0 dB, the result is 0.1 * 0.1 * 1 = 0.01.
float AudioMixer::GroupGain(AudioGroup group) const {
    const int own = group == AudioGroup::Music ? kBg : kSfx;
    return DecibelsToGain(m_parameters[kMaster]) * DecibelsToGain(m_parameters[static_cast<std::size_t>(own)]) *
           DecibelsToGain(SnapshotLevel(group));
}

void AudioMixer::Reset() {
    m_parameters = {};
    m_target = m_settings.resting;
    for (AudioGroup group : {AudioGroup::Music, AudioGroup::Sfx}) {
        m_level[static_cast<std::size_t>(GroupIndex(group))] = TargetLevel(m_target, group);
    }
    m_from = {};
    m_transitioning = false;
    Publish();
}

void AudioMixer::StartTransition(int snapshot, double seconds) {
    m_target = snapshot;
    // Starting from the present levels, not from the previous snapshot's, lets a new transition
    // take over a running one without a jump.
    m_from = m_level;
    m_elapsed = 0.0;
    m_seconds = seconds;
    const Runtime* runtime = Runtime::Current();
    // Written as a negated comparison so that NaN also counts as "at once". Find makes the runner
    // if there is none yet, and it is asked last, so an immediate change does not create one.
    if (!(seconds > 0.0) || !runtime || !AudioMixerRunner::Find()) {
        // FinishTransition does nothing unless this flag is set.
        m_transitioning = true;
        FinishTransition();
        return;
    }
    m_startFrame = runtime->Time().FrameCount();
    m_transitioning = true;
}

// Levels move linearly in decibels, not in gain. Going from 0 dB to -20 dB over 2 s, after 0.5 s t
// is 0.25 and the level is -5 dB.
void AudioMixer::Advance(std::uint64_t frame, double seconds) {
    // A transition begun during a frame starts moving in the next one, whichever came first
    // in that frame, the runner's update or the call.
    if (!m_transitioning || frame <= m_startFrame) return;
    m_elapsed += seconds;
    if (m_elapsed >= m_seconds - kTimeSlack) {
        FinishTransition();
        return;
    }
    // m_seconds is above zero here, since StartTransition finishes other durations on the spot.
    const float t = static_cast<float>(m_elapsed / m_seconds);
    for (AudioGroup group : {AudioGroup::Music, AudioGroup::Sfx}) {
        const auto g = static_cast<std::size_t>(GroupIndex(group));
        m_level[g] = m_from[g] + (TargetLevel(m_target, group) - m_from[g]) * t;
    }
    Publish();
}

// Copies the target levels instead of interpolating to t = 1, so the end is exact. It does nothing
// when no transition runs, so the runner can call it whenever it is destroyed.
void AudioMixer::FinishTransition() {
    if (!m_transitioning) return;
    m_transitioning = false;
    for (AudioGroup group : {AudioGroup::Music, AudioGroup::Sfx}) {
        m_level[static_cast<std::size_t>(GroupIndex(group))] = TargetLevel(m_target, group);
    }
    Publish();
}

// Without an active pool there is nothing to update, and no change is lost: a voice reads the
// current gains when it starts.
void AudioMixer::Publish() const {
    if (VoicePool* voices = VoicePool::Active()) voices->ApplyGains();
}

}  // namespace Engine
