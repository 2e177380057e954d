#pragma once
// Haptics on the desktop: each pop is a log line, and, in a windowed run, a rumble on the
// first haptic device that can rumble (a game pad), when there is one.

#include <memory>

#include "services/haptics/haptics.h"

namespace Zorvik::Brikolt::Services {

class DesktopHaptics final : public IHaptics {
public:
    /// Length of a pop's rumble, milliseconds; the phone's pop is as long.
    static constexpr unsigned kPopMilliseconds = 30;

    /// What pops may reach besides the log. Looking for a device starts SDL's haptic
    /// subsystem, which probes the system's devices: only a windowed run wants that.
    enum class Devices { None, Rumble };

    explicit DesktopHaptics(Devices devices = Devices::None);
    ~DesktopHaptics() override;

    /// Without devices, logs that pops are log lines only. With them, logs nothing: the device
    /// is looked for at the first pop, off the way to the first frame.
    void Initialize() override;
    /// Logs "Haptic pop" and rumbles for kPopMilliseconds when a device was found; the first
    /// pop after Initialize looks for one and logs one line saying what pops will do.
    void Pop() override;

    /// With devices, looks for one now unless that was done: a windowed run calls it after
    /// its first frame, so the first pop does not wait for the probe.
    void LookForDevice();

    /// True when a device that rumbles was found.
    [[nodiscard]] bool HasRumble() const { return m_rumble != nullptr; }

private:
    class Rumble;

    Devices m_devices;
    std::unique_ptr<Rumble> m_rumble;
    bool m_initialized = false;
    bool m_searched = false;
};

}  // namespace Zorvik::Brikolt::Services
