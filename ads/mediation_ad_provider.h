#pragma once
// What the ad façade asks of the mediation provider, which it always asks first. It serves
// interstitials, rewarded videos, the play banner and the medium rectangle.

#include "ads/reward_callback.h"

class IMediationAdProvider {
public:
    virtual ~IMediationAdProvider() = default;
    /// An interstitial is loaded.
    [[nodiscard]] virtual bool IsInterstitialReady() = 0;
    /// Shows the loaded interstitial (the façade has just asked IsInterstitialReady()).
    virtual void ShowInterstitial() = 0;
    /// A rewarded video is loaded.
    [[nodiscard]] virtual bool IsRewardedAdAvailable() = 0;
    /// Shows the rewarded video; `callback` gets true once the reward is earned.
    virtual void ShowRewardedAd(RewardCallback callback) = 0;
    /// The play banner has loaded.
    [[nodiscard]] virtual bool IsBannerReady() const = 0;
    /// Shows the loaded play banner.
    virtual void ShowBanner() = 0;
    /// Creates the play banner and starts loading it; a later ShowBanner() shows it.
    virtual void InitializeBannerAds() = 0;
    virtual void HideBanner() = 0;
    /// Shows the medium rectangle, or creates it and starts loading when it has not loaded.
    virtual void ShowMREC() = 0;
    virtual void HideMREC() = 0;
};

/// The empty mediation slot: never ready, ignores every command.
class NoMediationAdProvider final : public IMediationAdProvider {
public:
    bool IsInterstitialReady() override { return false; }
    void ShowInterstitial() override {}
    bool IsRewardedAdAvailable() override { return false; }
    void ShowRewardedAd(RewardCallback) override {}
    bool IsBannerReady() const override { return false; }
    void ShowBanner() override {}
    void InitializeBannerAds() override {}
    void HideBanner() override {}
    void ShowMREC() override {}
    void HideMREC() override {}
};
