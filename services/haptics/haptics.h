#pragma once
// The phone's haptics: one kind of pulse, a short "pop".

namespace Zorvik::Brikolt::Services {

class IHaptics {
public:
    virtual ~IHaptics() = default;
    /// Gets the haptics ready; called once at start-up. Pulses before it may do less.
    virtual void Initialize() = 0;
    /// One short pulse, about 30 ms.
    virtual void Pop() = 0;
};

}  // namespace Zorvik::Brikolt::Services
