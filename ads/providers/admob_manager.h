#pragma once
// The primary ad network's provider: keeps one interstitial and one rewarded video loaded,
// shows them when the façade asks, reloads after use, and reports every show, failed show
// and paid impression. Its play banner and medium rectangle are complete, though the game
// takes its banners from the mediation provider. Fills the façade's primary slot.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "ads/primary_ad_provider.h"
#include "ads/providers/app_open_ad_caller.h"
#include "analytics/appmetrica_analytics.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "services/ad_network/test_ad_network.h"

class AdmobManager : public Engine::Component, public IPrimaryAdProvider {
public:
    struct AdSize {
        int width = 0;
        int height = 0;
    };

    static inline Engine::Ref<AdmobManager> Instance;

    std::string bannerID, rectBannerID, interstitialAdID, rewardedAdID;
    /// The one targeting keyword of every request.
    std::string UserStr;
    Engine::Ref<AppOpenAdCaller> appOpenAdCaller;

    /// Stays across scene loads, becomes Instance, fills the primary slot and starts the SDK.
    void OnStart() override;
    void OnDestroy() override;

    bool IsInterstitialReady() override;
    void ShowInterstitial() override;
    bool IsRewardedAdReady() override;
    void ShowRewardedAd(RewardCallback callback) override;

    void LoadAds();
    void CreateInterstitial();
    void RequestRewarded();

    void RequestBanner();
    void ShowBanner();
    void HideBanner();
    void DestroyBanner();
    [[nodiscard]] bool IsBannerReady() const { return _isBannerReady; }
    void RequestRectBanner();
    void ShowRectBanner();
    void HideRectBanner();
    void DestroyRectBanner();
    [[nodiscard]] bool IsRectBannerReady() const { return _isRectBannerReady; }

    /// The keywords of every request.
    [[nodiscard]] std::vector<std::string> CreateAdRequest() const { return {UserStr}; }
    static void PrintStatus(std::string_view msg);
    static void SendPaidEvent(const Zorvik::Brikolt::Services::AdValue& value, AppmetricaAnalytics::AdFormat format,
                              std::string_view adUnit, std::string_view placementName);

    [[nodiscard]] bool IsInitialized() const { return _isAdmobInitialized; }

private:
    // The closed / failed / paid subscriptions of a loaded full-screen ad, made when it loads.
    Zorvik::Brikolt::Services::FullScreenHandlers InterstitialHandlers(const std::string& unit);
    // Loads a full-screen ad of `unit` into `slot`; `kind` begins its status lines.
    void LoadFullScreen(Zorvik::Brikolt::Services::TestAdNetwork& network, Zorvik::Brikolt::Services::AdFormat format,
                        const std::string& unit, const std::string& kind,
                        Zorvik::Brikolt::Services::AdId AdmobManager::*slot);
    Zorvik::Brikolt::Services::FullScreenHandlers RewardedHandlers(const std::string& unit);
    Zorvik::Brikolt::Services::BannerHandlers BannerEvents(bool rect, const std::string& unit);

    Zorvik::Brikolt::Services::AdId _rewardedAd = 0;
    Zorvik::Brikolt::Services::AdId _interstitialAd = 0;
    Zorvik::Brikolt::Services::AdId _banner = 0;
    Zorvik::Brikolt::Services::AdId _rectBanner = 0;
    AdSize _rectangleAdSize;
    bool _isAdmobInitialized = false;
    bool _isBannerReady = false;
    bool _isRectBannerReady = false;
    RewardCallback _rewardedCallback;
    std::map<Zorvik::Brikolt::Services::AdId, std::string> m_unitOf;  // the unit each ad was loaded for
};
