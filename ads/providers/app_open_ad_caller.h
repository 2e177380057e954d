#pragma once
// Shows an app-open ad of the primary network when the player comes back to the game, unless
// the return is the end of one of the game's own full-screen ads. A loaded ad is good for 6 h.

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "services/ad_network/test_ad_network.h"

class AppOpenAdCaller : public Engine::Component {
public:
    enum class ScreenOrientation { Portrait, LandscapeLeft };
    using LocalClock = std::chrono::system_clock;

    /// Raised by every full-screen show of the providers; lowered by the next app-open chance.
    static inline bool IsInterstitialAdPresent = false;
    /// The local clock; tests move it.
    static inline std::function<LocalClock::time_point()> Now = [] { return LocalClock::now(); };

    std::string appOpenID;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    /// The one targeting keyword of every request.
    std::string UserStr;
    const std::chrono::hours _appOpenTimeout{6};

    /// Listens to the application's foreground returns and gives the first chance 3 s later.
    void InitAppOpen();
    void ShowAppOpenAd();
    void RequestAndLoadAppOpenAd();
    void DestroyAppOpenAd();
    /// From the platform: hands the reaction to the main thread for the next frame.
    void OnAppStateChanged(bool foreground);
    [[nodiscard]] bool IsAppOpenAdAvailable() const;
    static void PrintStatus(std::string_view msg);

    void OnDestroy() override;

private:
    Zorvik::Brikolt::Services::AdId _appOpenAd = 0;
    LocalClock::time_point _appOpenExpireTime{};
    int m_appStateListener = 0;
};
