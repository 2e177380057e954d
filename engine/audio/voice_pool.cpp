#include "engine/audio/voice_pool.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/clip_chunk.h"

namespace Engine {
namespace {

VoicePool* g_active = nullptr;
// Process-wide, so an id never names a sound of a later device either.
VoiceId g_nextVoice = 0;

}  // namespace

namespace detail {
void SetActiveVoices(VoicePool* pool) { g_active = pool; }
}  // namespace detail

VoicePool* VoicePool::Active() { return g_active; }

VoicePool::VoicePool(int channels, std::uint64_t session)
    : m_channels(static_cast<std::size_t>(channels)), m_session(session) {}

// Halts all channels (-1) while m_channels still holds the clips, whose samples SDL_mixer may be
// reading.
VoicePool::~VoicePool() { Mix_HaltChannel(-1); }

VoiceId VoicePool::Start(std::shared_ptr<const AudioClip> clip, bool loop, AudioGroup group, float volume) {
    if (!clip) return 0;
    // Output that is not heard yet (a page before its first gesture) would keep a one-shot
    // and sound it late, with everything else asked for meanwhile. Loops (the music) are kept:
    // they start from their beginning once it runs.
    if (!loop && !AudioDevice::IsRunning()) return 0;
    Mix_Chunk* chunk = detail::ClipChunk::For(*clip, m_session);
    if (!chunk) return 0;
    // First free channel, chosen here rather than by the mixer, so its volume is set before
    // the first sample plays.
    int free = -1;
    for (int i = 0; i < static_cast<int>(m_channels.size()); ++i) {
        if (!Mix_Playing(i)) {
            free = i;
            break;
        }
    }
    if (free < 0) return 0;
    Channel& channel = m_channels[static_cast<std::size_t>(free)];
    channel.voice = ++g_nextVoice;
    channel.heldByPause = false;
    channel.group = group;
    channel.volume = std::clamp(volume, 0.0f, 1.0f);
    channel.clip = std::move(clip);
    ApplyGain(free);
    if (Mix_PlayChannel(free, chunk, loop ? -1 : 0) < 0) {
        channel = Channel{};
        return 0;
    }
    return channel.voice;
}

void VoicePool::Stop(VoiceId voice) {
    const int channel = ChannelOf(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    m_channels[static_cast<std::size_t>(channel)].voice = 0;
}

void VoicePool::Pause(VoiceId voice) {
    if (const int channel = ChannelOf(voice); channel >= 0) Mix_Pause(channel);
}

void VoicePool::Resume(VoiceId voice) {
    if (const int channel = ChannelOf(voice); channel >= 0) Mix_Resume(channel);
}

void VoicePool::SetGamePaused(bool paused) {
    if (paused == m_gamePaused) return;
    m_gamePaused = paused;
    for (int i = 0; i < static_cast<int>(m_channels.size()); ++i) {
        Channel& channel = m_channels[static_cast<std::size_t>(i)];
        if (paused) {
            // Only sounds running at this moment are marked. One the game had already paused
            // itself stays unmarked, and so stays paused when the game goes on.
            channel.heldByPause = channel.voice != 0 && Mix_Playing(i) && Mix_Paused(i) == 0;
            if (channel.heldByPause) Mix_Pause(i);
        } else if (channel.heldByPause) {
            channel.heldByPause = false;
            if (channel.voice != 0) Mix_Resume(i);
        }
    }
}

void VoicePool::SetVolume(VoiceId voice, float volume) {
    const int channel = ChannelOf(voice);
    if (channel < 0) return;
    m_channels[static_cast<std::size_t>(channel)].volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyGain(channel);
}

bool VoicePool::IsPlaying(VoiceId voice) const {
    const int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Paused(channel) == 0;
}

bool VoicePool::IsPaused(VoiceId voice) const {
    const int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Paused(channel) != 0;
}

void VoicePool::ApplyGains() {
    for (int i = 0; i < static_cast<int>(m_channels.size()); ++i) {
        if (m_channels[static_cast<std::size_t>(i)].voice != 0) ApplyGain(i);
    }
}

int VoicePool::ChannelOf(VoiceId voice) const {
    if (voice == 0) return -1;
    for (int i = 0; i < static_cast<int>(m_channels.size()); ++i) {
        // A sound that ran to its end leaves its id in the record, so the mixer is asked too. Ids
        // are not reused, so the first match settles it.
        if (m_channels[static_cast<std::size_t>(i)].voice == voice) return Mix_Playing(i) ? i : -1;
    }
    return -1;
}

void VoicePool::ApplyGain(int channel) const {
    const Channel& c = m_channels[static_cast<std::size_t>(channel)];
    const float gain = c.volume * AudioMixer::Instance().GroupGain(c.group);
    // SDL_mixer takes whole steps from 0 to MIX_MAX_VOLUME (128). Volume 0.5 with group gain 0.1
    // gives 6.4, set as 6; a product below half a step becomes silence.
    Mix_Volume(channel, static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)));
}

}  // namespace Engine
