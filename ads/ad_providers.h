#pragma once
// Where the ad façade finds its providers. Each provider fills its own slot when it starts;
// until then (or after it is gone) the slot is empty.

#include "ads/mediation_ad_provider.h"
#include "ads/memory_guard.h"
#include "ads/primary_ad_provider.h"
#include "ads/provider_slot.h"

struct AdProviders {
    /// Asked first for every ad.
    static inline ProviderSlot<IMediationAdProvider, NoMediationAdProvider> Mediation;
    /// Asked for interstitials and rewarded videos the mediation provider does not have.
    static inline ProviderSlot<IPrimaryAdProvider, NoPrimaryAdProvider> Primary;
    /// Consulted before the ad indicator is shown.
    static inline ProviderSlot<IMemoryGuard, NoMemoryGuard> MemoryGuard;
};
