#pragma once
// The process's haptics, reached from anywhere as the phone SDK's shared instance is. The
// desktop implementation is made on first use; tests and the phone build install their own.

#include <memory>

#include "services/haptics/haptics.h"

namespace Zorvik::Brikolt::Services {

class Haptics {
public:
    Haptics() = delete;

    /// The installed haptics; a DesktopHaptics, made on first use, when none is installed.
    /// Main thread only.
    [[nodiscard]] static IHaptics& Instance();
    /// Installs `haptics` (none: back to the desktop one) and returns what was installed.
    static std::shared_ptr<IHaptics> Install(std::shared_ptr<IHaptics> haptics);
};

/// Installs haptics for its lifetime, then puts back what was there before.
class HapticsScope {
public:
    explicit HapticsScope(std::shared_ptr<IHaptics> haptics) : m_previous(Haptics::Install(std::move(haptics))) {}
    ~HapticsScope() { Haptics::Install(std::move(m_previous)); }
    HapticsScope(const HapticsScope&) = delete;
    HapticsScope& operator=(const HapticsScope&) = delete;

private:
    std::shared_ptr<IHaptics> m_previous;
};

}  // namespace Zorvik::Brikolt::Services
