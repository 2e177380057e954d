#include "ads/callbacks.h"

#include "ads/ads_caller.h"
#include "analytics/analytics_manager.h"
#include "vocabulary/variables.h"
#include "engine/runtime.h"

using Zorvik::Brikolt::Variables;

void Callbacks::OnStart() { Engine::Runtime::Current()->DontDestroyOnLoad(Object()); }

void Callbacks::GiveReward() {
    // After a paid-out video the next interstitial is at least one full interval away.
    if (AdsCaller* ads = AdsCaller::Instance.Get()) ads->ResetAdTimer();
    RewardReceivedEvent();
}

void Callbacks::RewardReceivedEvent() {
    if (AnalyticsManager* analytics = AnalyticsManager::Instance.Get()) {
        analytics->SendRewardReceivedEvent(Variables::NameOf(Variables::rewardType));
    }
}
