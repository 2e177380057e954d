#pragma once
// The memory guard the ad layer asks: re-measure through the advisor, then is the device
// critically low. Fills the ad façade's memory-guard slot.

#include "ads/ad_providers.h"
#include "ads/memory_guard.h"
#include "ads/providers/memory_advisor.h"
#include "engine/component.h"
#include "engine/ref.h"

class CheckMemoryState : public Engine::Component, public IMemoryGuard {
public:
    /// The first instance created; later ones stay alive but are not used.
    static inline Engine::Ref<CheckMemoryState> Instance;
    /// The advisor that measures; required.
    Engine::Ref<MemoryAdvisor> memoryAdvisor;
    MemoryAdvisor::MemoryState _memorystate = MemoryAdvisor::MemoryState::OK;

    void OnCreate() override;
    void OnDestroy() override;

    void CheckMemory() override;
    [[nodiscard]] bool IsCritical() const override { return _memorystate == MemoryAdvisor::MemoryState::Critical; }
    [[nodiscard]] bool IsEnoughMemory() const { return !IsCritical(); }
};

/// Re-measures through the installed guard and answers whether memory is Critical; false with no guard.
[[nodiscard]] inline bool IsMemoryCriticalNow() {
    IMemoryGuard& guard = AdProviders::MemoryGuard.Use();
    guard.CheckMemory();
    return guard.IsCritical();
}
