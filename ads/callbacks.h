#pragma once
// What the ad providers call once a rewarded video has paid out.

#include "engine/component.h"

class Callbacks : public Engine::Component {
public:
    /// Keeps this object alive across scene loads.
    void OnStart() override;

    /// Called by a provider right after it called the reward callback with true: restarts the
    /// interstitial timer for a full interval, then RewardReceivedEvent().
    static void GiveReward();
    /// Reports the reward named after Variables::rewardType ("None", "SkipLevel", "Hint").
    static void RewardReceivedEvent();
};
