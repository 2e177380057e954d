#include "engine/audio/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>

#include "engine/audio/voice_pool.h"
#include "engine/log.h"

namespace Engine {
namespace {

// Counts openings, so a clip made ready for an earlier device is made ready again.
std::uint64_t g_session = 0;
bool g_open = false;
constexpr int kChunkFrames = 1024;  // about 23 ms per mix at 44.1 kHz

}  // namespace

AudioDevice::AudioDevice() {
    std::string reason;
    if (!Open(reason)) {
        Log::Info("Audio: no audio device (" + reason + "); the game runs silent");
    }
}

bool AudioDevice::Open(std::string& reason) {
    if (g_open) {
        reason = "another audio device is already open";
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        reason = SDL_GetError();
        return false;
    }
    // No format changes allowed: SDL converts to whatever the hardware takes, so the mix
    // is always 16-bit stereo at 44.1 kHz.
    if (Mix_OpenAudioDevice(kFrequency, AUDIO_S16SYS, 2, kChunkFrames, nullptr, 0) != 0) {
        reason = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    m_subsystem = true;
    m_mixer = true;
    Mix_AllocateChannels(kVoices);
    const char* driver = SDL_GetCurrentAudioDriver();
    m_driver = driver ? driver : "";
    m_voices = std::make_unique<VoicePool>(kVoices, ++g_session);
    detail::SetActiveVoices(m_voices.get());
    m_voices->ApplyGains();
    g_open = true;
    return true;
}

AudioDevice::~AudioDevice() {
    if (m_voices) {
        detail::SetActiveVoices(nullptr);
        m_voices.reset();
        g_open = false;
    }
    if (m_mixer) Mix_CloseAudio();
    if (m_subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioDevice::IsAnyOpen() { return g_open; }

}  // namespace Engine
