#include "engine/audio/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/audio/voice_pool.h"
#include "engine/log.h"

namespace Engine {
namespace {

// Counts openings, so a clip made ready for an earlier device is made ready again.
std::uint64_t g_session = 0;
bool g_open = false;
constexpr int kChunkFrames = 1024;  // about 23 ms per mix at 44.1 kHz
std::atomic<std::uint64_t> g_audibleMixes{0};

// After every mix, on the audio thread: counts the mixes that are not silence.
void CountAudible(void*, Uint8* stream, int bytes) {
    static constexpr Uint8 kSilence[256] = {};
    for (int at = 0; at < bytes; at += static_cast<int>(sizeof kSilence)) {
        const auto n = static_cast<std::size_t>(std::min<int>(bytes - at, sizeof kSilence));
        if (std::memcmp(stream + at, kSilence, n) != 0) {
            g_audibleMixes.fetch_add(1, std::memory_order_relaxed);
            return;
        }
    }
}

}  // namespace

#ifdef __EMSCRIPTEN__
// For the page's tests: Module._brikolt_audible_mixes().
extern "C" EMSCRIPTEN_KEEPALIVE double brikolt_audible_mixes() {
    return static_cast<double>(AudioDevice::AudibleMixes());
}
#endif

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
    Mix_SetPostMix(CountAudible, nullptr);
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

bool AudioDevice::IsRunning() {
    if (!g_open) return false;
#ifdef __EMSCRIPTEN__
    return EM_ASM_INT({
        var sdl = Module['SDL2'];
        return sdl && sdl.audioContext && sdl.audioContext.state === 'running' ? 1 : 0;
    }) != 0;
#else
    return true;
#endif
}

std::uint64_t AudioDevice::AudibleMixes() { return g_audibleMixes.load(std::memory_order_relaxed); }

}  // namespace Engine
