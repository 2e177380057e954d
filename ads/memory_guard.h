#pragma once
// What the ad layer asks of the memory guard: re-measure, then is the device critically low.

class IMemoryGuard {
public:
    virtual ~IMemoryGuard() = default;
    /// Measures the device's memory again.
    virtual void CheckMemory() = 0;
    /// The last measurement found the device critically low.
    [[nodiscard]] virtual bool IsCritical() const = 0;
};

/// No guard: memory is never critical.
class NoMemoryGuard final : public IMemoryGuard {
public:
    void CheckMemory() override {}
    bool IsCritical() const override { return false; }
};
