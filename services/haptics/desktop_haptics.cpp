/*
 * Logs each pop and, once a device has been found, rumbles it through SDL. Pop goes through
 * LookForDevice, which searches at most once and leaves a Rumble in m_rumble on success; after
 * that, the pointer alone decides whether a pop reaches hardware. Pop searches only after
 * Initialize, while a direct call to LookForDevice does not check for it.
 */
#include "services/haptics/desktop_haptics.h"

#include <SDL.h>

#include <string>

#include "engine/log.h"

namespace Zorvik::Brikolt::Services {

// SDL's haptic subsystem and one opened device, released in reverse.
class DesktopHaptics::Rumble {
public:
    explicit Rumble(SDL_Haptic* device) : m_device(device) {}
    ~Rumble() {
        SDL_HapticClose(m_device);
        // Balances the SDL_InitSubSystem call in LookForDevice, so a Rumble may only be made after
        // that call has succeeded.
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    }
    Rumble(const Rumble&) = delete;
    Rumble& operator=(const Rumble&) = delete;

    void Play(float strength, unsigned milliseconds) { SDL_HapticRumblePlay(m_device, strength, milliseconds); }

private:
    SDL_Haptic* m_device;
};

namespace {

constexpr float kPopStrength = 0.6f;

// The first device that can rumble, opened and ready; nullptr (and `reason` set) when none.
SDL_Haptic* OpenRumbleDevice(std::string& reason) {
    const int count = SDL_NumHaptics();
    for (int i = 0; i < count; ++i) {
        SDL_Haptic* device = SDL_HapticOpen(i);
        if (!device) continue;
        if (SDL_HapticRumbleSupported(device) == SDL_TRUE && SDL_HapticRumbleInit(device) == 0) return device;
        // Only the returned device gets an owner, so one that opened but cannot rumble is closed
        // here.
        SDL_HapticClose(device);
    }
    reason = count == 0 ? "no haptic device" : "no haptic device can rumble";
    return nullptr;
}

}  // namespace

DesktopHaptics::DesktopHaptics(Devices devices) : m_devices(devices) {}
// Defaulted here because unique_ptr needs the complete Rumble type to delete it, and the header
// only declares it.
DesktopHaptics::~DesktopHaptics() = default;

void DesktopHaptics::Initialize() {
    if (m_initialized) return;
    m_initialized = true;
    if (m_devices == Devices::None) Engine::Log::Info("Haptics: no window; pops are log lines only");
}

void DesktopHaptics::LookForDevice() {
    if (m_devices == Devices::None || m_searched) return;
    // Set before the attempt, so a failed search is not repeated and a pad plugged in later goes
    // unnoticed.
    m_searched = true;
    std::string reason;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
        reason = SDL_GetError();
    } else if (SDL_Haptic* device = OpenRumbleDevice(reason)) {
        m_rumble = std::make_unique<Rumble>(device);
        const char* name = SDL_HapticName(SDL_HapticIndex(device));
        Engine::Log::Info(std::string("Haptics: pops rumble on \"") + (name ? name : "a haptic device") + "\"");
        return;
    } else {
        // No Rumble exists on this path to release the subsystem, so it is released here.
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    }
    Engine::Log::Info("Haptics: " + reason + "; pops are log lines only");
}

void DesktopHaptics::Pop() {
    if (m_initialized) LookForDevice();
    Engine::Log::Info("Haptic pop");
    if (m_rumble) m_rumble->Play(kPopStrength, kPopMilliseconds);
}

}  // namespace Zorvik::Brikolt::Services
