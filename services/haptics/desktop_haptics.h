#pragma once
// Haptics on the desktop: each pop is a log line, and a rumble on the first haptic device
// that can rumble (a game pad), when there is one.

#include <memory>

#include "services/haptics/haptics.h"

namespace Zorvik::Brikolt::Services {

class DesktopHaptics final : public IHaptics {
public:
    /// Length of a pop's rumble, milliseconds; the phone's pop is as long.
    static constexpr unsigned kPopMilliseconds = 30;

    DesktopHaptics();
    ~DesktopHaptics() override;

    /// Looks for a device that can rumble; logs one line saying what pops will do.
    void Initialize() override;
    /// Logs "Haptic pop" and rumbles for kPopMilliseconds when a device was found.
    void Pop() override;

    /// True when Initialize found a device that rumbles.
    [[nodiscard]] bool HasRumble() const { return m_rumble != nullptr; }

private:
    class Rumble;
    std::unique_ptr<Rumble> m_rumble;
    bool m_initialized = false;
};

}  // namespace Zorvik::Brikolt::Services
