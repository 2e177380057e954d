/*
 * Gives the app-open ad its chances: one shortly after InitAppOpen and one at each return to the
 * foreground. Every chance ends in ShowAppOpenAd, which either skips because another full-screen
 * ad was just shown, requests an ad, or shows the loaded one. An ad requested on one chance is
 * therefore shown on a later one at the earliest. The ad id and its expiry time link loading to
 * showing, with id 0 meaning no ad.
 */
#include "ads/providers/app_open_ad_caller.h"

#include "ads/ads_caller.h"
#include "ads/providers/status_log.h"
#include "engine/main_thread_queue.h"
#include "services/ad_network/ad_platform.h"

namespace Services = Zorvik::Brikolt::Services;

void AppOpenAdCaller::PrintStatus(std::string_view msg) { PrintAdStatus(msg); }

void AppOpenAdCaller::InitAppOpen() {
    PrintStatus("Initializing AppOpen...");
    // A nonzero listener id means already subscribed, so repeated calls do not double the
    // foreground notices.
    if (Services::TestAdNetwork* network = Services::CurrentAdPlatform().network.get();
        network && !m_appStateListener) {
        Engine::Ref<AppOpenAdCaller> self(this);
        m_appStateListener = network->SubscribeAppState([self](bool foreground) {
            if (AppOpenAdCaller* caller = self.Get()) caller->OnAppStateChanged(foreground);
        });
    }
    Invoke("ShowAppOpenAd", 3.0, [this] { ShowAppOpenAd(); });
}

void AppOpenAdCaller::OnAppStateChanged(bool foreground) {
    PrintStatus(std::string("App State is ") + (foreground ? "Foreground" : "Background"));
    Engine::Ref<AppOpenAdCaller> self(this);
    // The component is looked up again when the queued task runs, as it may be gone by then. A
    // move to the background is queued too but does nothing.
    Engine::MainThreadQueue::Post([self, foreground] {
        AppOpenAdCaller* caller = self.Get();
        if (caller && foreground) caller->ShowAppOpenAd();
    });
}

bool AppOpenAdCaller::IsAppOpenAdAvailable() const {
    const Services::TestAdNetwork* network = Services::CurrentAdPlatform().network.get();
    // The expiry time itself is excluded: an ad loaded at 10:00 can be shown until just before
    // 16:00.
    return _appOpenAd != 0 && network && network->CanShow(_appOpenAd) && Now() < _appOpenExpireTime;
}

void AppOpenAdCaller::ShowAppOpenAd() {
    // The flag cancels one chance only, and that chance does not request an ad either.
    if (IsInterstitialAdPresent) {
        IsInterstitialAdPresent = false;
        return;
    }
    if (!IsAppOpenAdAvailable()) {
        RequestAndLoadAppOpenAd();
        return;
    }
    // IsAppOpenAdAvailable has just checked that the network is not null.
    Services::TestAdNetwork& network = *Services::CurrentAdPlatform().network;
    Engine::Ref<AppOpenAdCaller> self(this);
    Services::FullScreenHandlers handlers;
    handlers.closed = [] {
        PrintStatus("App open ad closed.");
        if (AdsCaller* ads = AdsCaller::Instance.Get()) ads->ShowBanner();
    };
    handlers.failedToShow = [](const Services::AdError& error) {
        PrintStatus("App open ad failed to show with error: " + error.message);
    };
    handlers.paid = [self](const Services::AdValue& value) {
        AppOpenAdCaller* caller = self.Get();
        AnalyticsManager* reporter = AnalyticsManager::Instance.Get();
        if (caller && reporter)
            reporter->RevReport_Admob(value, AppmetricaAnalytics::AdFormat::AppOpen, caller->appOpenID);
    };
    network.Show(_appOpenAd, std::move(handlers));
    // The banner is only hidden, because the closed handler shows it again; the rectangle banner
    // is destroyed and not brought back here.
    if (AdsCaller* ads = AdsCaller::Instance.Get()) {
        ads->HideBanner();
        ads->DestroyRectBanner();
    }
}

void AppOpenAdCaller::RequestAndLoadAppOpenAd() {
    PrintStatus("Requesting App Open ad.");
    // The id is kept after a show or an expiry, so the old ad is released here before its
    // replacement is requested.
    if (_appOpenAd != 0) DestroyAppOpenAd();
    Services::TestAdNetwork* network = Services::CurrentAdPlatform().network.get();
    if (!network) return;
    Engine::Ref<AppOpenAdCaller> self(this);
    network->Load(Services::AdFormat::AppOpen, appOpenID, {UserStr},
                  [self](Services::AdId ad, std::optional<Services::AdError> error) {
                      AppOpenAdCaller* caller = self.Get();
                      if (!caller) return;
                      if (error) {
                          PrintStatus("App open ad failed to load with error: " + error->message);
                      } else if (ad == 0) {
                          PrintStatus("App open ad failed to load.");
                      } else {
                          PrintStatus("App Open ad loaded. Please background the app and return.");
                          caller->_appOpenAd = ad;
                          // The lifetime counts from the finished load, not from the request.
                          caller->_appOpenExpireTime = Now() + caller->_appOpenTimeout;
                      }
                  });
}

void AppOpenAdCaller::DestroyAppOpenAd() {
    if (Services::TestAdNetwork* network = Services::CurrentAdPlatform().network.get()) network->Destroy(_appOpenAd);
    _appOpenAd = 0;
}

void AppOpenAdCaller::OnDestroy() {
    if (Services::TestAdNetwork* network = Services::CurrentAdPlatform().network.get(); network && m_appStateListener) {
        network->UnsubscribeAppState(m_appStateListener);
    }
    m_appStateListener = 0;
}
