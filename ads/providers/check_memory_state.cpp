/*
 * The first guard created becomes the one the ad layer asks; CheckMemory copies the advisor's
 * fresh state for IsCritical to read, and without an advisor the previous state stands.
 */
#include "ads/providers/check_memory_state.h"

#include "ads/ad_providers.h"
#include "engine/game_object.h"
#include "engine/runtime.h"

void CheckMemoryState::OnCreate() {
    Engine::Runtime::Current()->DontDestroyOnLoad(Object());
    if (Instance) return;
    Instance = this;
    AdProviders::MemoryGuard.Fill(*this);
}

void CheckMemoryState::OnDestroy() {
    if (Instance.Get() == this) Instance.Reset();
}

void CheckMemoryState::CheckMemory() {
    MemoryAdvisor* advisor = memoryAdvisor.Get();
    if (!advisor) return;
    advisor->calculateForAndroid();
    _memorystate = advisor->memoryState;
}
