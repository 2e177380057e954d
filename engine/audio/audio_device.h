#pragma once
// The audio output of the process. Open one at start-up and keep it for the whole run; without
// a usable device the game runs silent: it says so once in the log, and every sound call
// quietly does nothing.

#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

class VoicePool;

class AudioDevice {
public:
    /// Output frames per second, Hz.
    static constexpr int kFrequency = 44100;
    /// Sounds that can play at once.
    static constexpr int kVoices = 16;

    /// Opens the system's default output, 16-bit stereo at kFrequency (SDL picks the driver;
    /// SDL_AUDIODRIVER chooses one). Only one device is open at a time: a second one stays
    /// silent.
    AudioDevice();
    /// Stops every sound and closes the output.
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    /// True when sound is heard through this device.
    [[nodiscard]] bool IsOpen() const { return m_voices != nullptr; }
    /// The SDL driver in use ("pulseaudio", "alsa", "disk"), empty when silent.
    [[nodiscard]] const std::string& DriverName() const { return m_driver; }
    /// True while some device is open.
    [[nodiscard]] static bool IsAnyOpen();
    /// True while what is mixed is heard: natively whenever a device is open; in a browser
    /// while the page's audio context runs (it starts suspended until a gesture, and is
    /// suspended while the page is hidden). A one-shot sound asked for meanwhile is dropped,
    /// not kept to sound late.
    [[nodiscard]] static bool IsRunning();
    /// Mixed buffers of output that held a sample other than silence, since the process began
    /// (the browser tests read it to hear the game).
    [[nodiscard]] static std::uint64_t AudibleMixes();

private:
    bool Open(std::string& reason);

    std::string m_driver;
    bool m_subsystem = false;  // SDL's audio subsystem was started by us
    bool m_mixer = false;      // SDL_mixer's output was opened by us
    std::unique_ptr<VoicePool> m_voices;
};

}  // namespace Engine
