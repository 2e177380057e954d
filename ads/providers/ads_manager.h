#pragma once
// The mediation SDK's provider, which the façade always asks first: interstitial, rewarded
// video, play banner and medium rectangle. Failed loads are retried with an exponential
// back-off; every paid impression goes to the mediation revenue report. Fills the façade's
// mediation slot.

#include <string>
#include <string_view>

#include "ads/mediation_ad_provider.h"
#include "engine/component.h"
#include "engine/ref.h"

namespace Zorvik::Brikolt::Services {
struct MediationBannerEvents;
}

class AdsManager : public Engine::Component, public IMediationAdProvider {
public:
    /// The longest wait between two retries is 2 to this power, seconds.
    static constexpr int kMaxRetryExponent = 6;

    static inline Engine::Ref<AdsManager> Instance;

    std::string maxSdkKey, interstitialAdUnitId, rewardedAdUnitId, bannerAdUnitId, mRecAdUnitId;

    /// A later copy destroys its own object; the first becomes Instance, stays across scene
    /// loads, fills the mediation slot and starts the SDK unless memory is Critical.
    void OnStart() override;
    void OnDestroy() override;

    bool IsInterstitialReady() override;
    void ShowInterstitial() override;
    bool IsRewardedAdAvailable() override;
    void ShowRewardedAd(RewardCallback callback) override;
    bool IsBannerReady() const override { return _isBannerReady; }
    void ShowBanner() override;
    void InitializeBannerAds() override;
    void HideBanner() override;
    void ShowMREC() override;
    void HideMREC() override;
    void DestroyBanner();
    [[nodiscard]] bool IsBannerAdAvailable() const { return _isBannerReady; }
    [[nodiscard]] bool IsRectBannerAdAvailable() const { return _isRectBannerReady; }

    void InitializeMax();
    void InitializeInterstitialAd();
    void LoadInterstitial();
    void InitializeRewardedAds();
    void LoadRewardedAd();
    void InitializeMRecAds();
    void RegisterPaidAdEvent();
    static void PrintStatus(std::string_view msg);

    /// Seconds until the next retry after `attempt` consecutive failed loads.
    [[nodiscard]] static double RetryDelay(int attempt);
    [[nodiscard]] int InterstitialRetryAttempt() const { return _interstitialRetryAttempt; }
    [[nodiscard]] int RewardedRetryAttempt() const { return _rewardedRetryAttempt; }

private:
    // The banner's or the MREC's loaded, failed and collapsed notices set `ready`.
    void FollowReadiness(Zorvik::Brikolt::Services::MediationBannerEvents& events, bool AdsManager::*ready);

    bool _isBannerReady = false;
    bool _isBannerInitialized = false;
    bool _isRectBannerReady = false;
    bool _isRectBannerInitialized = false;
    int _interstitialRetryAttempt = 0;
    int _rewardedRetryAttempt = 0;
    RewardCallback _rewardedCallback;
};
