#pragma once
// The mediation SDK's face of the test network: ads are named by their ad unit, one loaded ad
// per unit, and the game hears about them through the notifications below (each set once by
// the one component that listens). Notifications arrive on the main thread, a frame later.

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "services/ad_network/test_ad_network.h"
#include "services/impression_info.h"

namespace Zorvik::Brikolt::Services {

struct MediationFullScreenEvents {
    std::function<void(const std::string& unit)> loaded;
    std::function<void(const std::string& unit, const AdError&)> loadFailed;
    std::function<void(const std::string& unit, const AdError&)> displayFailed;
    std::function<void(const std::string& unit)> displayed;
    std::function<void(const std::string& unit)> hidden;
    std::function<void(const std::string& unit)> rewardReceived;
    std::function<void(const std::string& unit, const ImpressionInfo&)> revenuePaid;
};

struct MediationBannerEvents {
    std::function<void(const std::string& unit)> loaded;
    std::function<void(const std::string& unit, const AdError&)> loadFailed;
    std::function<void(const std::string& unit)> collapsed;
    std::function<void(const std::string& unit)> expanded;
    std::function<void(const std::string& unit, const ImpressionInfo&)> revenuePaid;
};

class MediationSdk : public std::enable_shared_from_this<MediationSdk> {
public:
    explicit MediationSdk(TestAdNetwork& network) : m_network(network) {}

    MediationFullScreenEvents interstitial;
    MediationFullScreenEvents rewarded;
    MediationBannerEvents banner;
    MediationBannerEvents mrec;
    std::function<void()> sdkInitialized;

    void SetSdkKey(std::string key) { m_sdkKey = std::move(key); }
    void SetVerboseLogging(bool verbose) { m_verbose = verbose; }
    [[nodiscard]] bool VerboseLogging() const { return m_verbose; }
    /// Starts the SDK; without a key it never reports that it is initialised.
    void InitializeSdk();
    [[nodiscard]] bool IsInitialized() const { return m_initialized; }

    void LoadInterstitial(const std::string& unit) { Load(AdFormat::Interstitial, unit); }
    [[nodiscard]] bool IsInterstitialReady(const std::string& unit) const { return IsReady(unit); }
    void ShowInterstitial(const std::string& unit) { Show(unit); }
    void LoadRewardedAd(const std::string& unit) { Load(AdFormat::Rewarded, unit); }
    [[nodiscard]] bool IsRewardedAdReady(const std::string& unit) const { return IsReady(unit); }
    void ShowRewardedAd(const std::string& unit) { Show(unit); }

    /// Creates (again) the play banner of `unit` and starts loading it.
    void CreateBanner(const std::string& unit, BannerPosition position) { Create(AdFormat::Banner, unit, position); }
    /// Red, green, blue, alpha; kept for the drawing.
    void SetBannerBackgroundColor(const std::string& unit, std::array<int, 4> rgba) { m_background[unit] = rgba; }
    void ShowBanner(const std::string& unit) { m_network.ShowBanner(BannerOf(unit)); }
    void HideBanner(const std::string& unit) { m_network.HideBanner(BannerOf(unit)); }
    void DestroyBanner(const std::string& unit);
    void CreateMRec(const std::string& unit, BannerPosition position) { Create(AdFormat::MRec, unit, position); }
    void ShowMRec(const std::string& unit) { m_network.ShowBanner(BannerOf(unit)); }
    void HideMRec(const std::string& unit) { m_network.HideBanner(BannerOf(unit)); }

private:
    void Load(AdFormat format, const std::string& unit);
    [[nodiscard]] bool IsReady(const std::string& unit) const;
    void Show(const std::string& unit);
    void Create(AdFormat format, const std::string& unit, BannerPosition position);
    [[nodiscard]] AdId BannerOf(const std::string& unit) const;
    [[nodiscard]] ImpressionInfo Impression(AdFormat format, const std::string& unit, const AdValue& value) const;
    // The events of `format`, looked up when an answer arrives (the listener may have changed).
    MediationFullScreenEvents& FullScreen(AdFormat format) {
        return format == AdFormat::Rewarded ? rewarded : interstitial;
    }
    MediationBannerEvents& Banner(AdFormat format) { return format == AdFormat::MRec ? mrec : banner; }

    TestAdNetwork& m_network;
    std::string m_sdkKey;
    bool m_verbose = false;
    bool m_initialized = false;
    std::map<std::string, AdId> m_loaded;     // unit -> its loaded ad
    std::map<std::string, AdId> m_banners;    // unit -> its banner view
    std::map<std::string, AdFormat> m_kinds;  // unit -> the format it was loaded as
    std::map<std::string, std::array<int, 4>> m_background;
};

}  // namespace Zorvik::Brikolt::Services
