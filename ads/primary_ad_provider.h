#pragma once
// What the ad façade asks of the primary ad network provider, its second choice. It serves
// interstitials and rewarded videos only.

#include "ads/reward_callback.h"

class IPrimaryAdProvider {
public:
    virtual ~IPrimaryAdProvider() = default;
    /// An interstitial is loaded; when none is, a load starts and the answer is false.
    [[nodiscard]] virtual bool IsInterstitialReady() = 0;
    /// Shows the loaded interstitial; with none loaded, reports the failed show and starts a load.
    virtual void ShowInterstitial() = 0;
    /// A rewarded video is loaded; when none is, a load starts and the answer is false.
    [[nodiscard]] virtual bool IsRewardedAdReady() = 0;
    /// Shows the rewarded video; `callback` gets true once the reward is earned.
    virtual void ShowRewardedAd(RewardCallback callback) = 0;
};

/// The empty primary slot: never ready, ignores every command.
class NoPrimaryAdProvider final : public IPrimaryAdProvider {
public:
    bool IsInterstitialReady() override { return false; }
    void ShowInterstitial() override {}
    bool IsRewardedAdReady() override { return false; }
    void ShowRewardedAd(RewardCallback) override {}
};
