#pragma once
// The audio output of the process. Open one at start-up and keep it for the whole run; without
// a usable device the game runs silent: it says so once in the log, and every sound call
// quietly does nothing.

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

private:
    bool Open(std::string& reason);

    std::string m_driver;
    bool m_subsystem = false;  // SDL's audio subsystem was started by us
    bool m_mixer = false;      // SDL_mixer's output was opened by us
    std::unique_ptr<VoicePool> m_voices;
};

}  // namespace Engine
