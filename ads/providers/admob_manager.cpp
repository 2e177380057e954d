/*
 * Serves interstitials, rewarded videos and two kinds of banner from the current platform's ad
 * network, and fills the façade's primary slot. Once the network has initialized, LoadAds requests
 * the first full-screen ads; a finished load stores the ad's id in its field and its unit in
 * m_unitOf. Showing an ad attaches handlers that report revenue, pay the reward and request the
 * next ad on closing. Banners follow their own path of create, load, show and destroy, with a
 * ready flag set by their handlers. Network callbacks that need this component hold an Engine::Ref
 * and check it, because they may run after it is gone.
 */
#include "ads/providers/admob_manager.h"

#include <climits>
#include <cmath>

#include "ads/ad_providers.h"
#include "ads/callbacks.h"
#include "ads/providers/check_memory_state.h"
#include "ads/providers/status_log.h"
#include "engine/game_object.h"
#include "engine/runtime.h"
#include "services/ad_network/ad_platform.h"
#include "services/service_registry.h"

namespace Services = Zorvik::Brikolt::Services;
using AdFormat = AppmetricaAnalytics::AdFormat;

namespace {

// A borrowed pointer that can be null, so callers test it before use. It is looked up for each
// operation and not kept in the component.
Services::TestAdNetwork* Network() { return Services::CurrentAdPlatform().network.get(); }

// The desktop's screen as the SDK sees it: the 540-pixel-wide reference view at scale 1.
constexpr float kScreenWidthPixels = 540.0f;
constexpr float kPixelScale = 1.0f;
constexpr int kAdaptiveBannerHeight = 50;

}  // namespace

void AdmobManager::PrintStatus(std::string_view msg) { PrintAdStatus(msg); }

// AdFormat here is the analytics enum, not Services::AdFormat, which the load calls use. Without
// an AnalyticsManager the revenue event is dropped.
void AdmobManager::SendPaidEvent(const Services::AdValue& value, AdFormat format, std::string_view adUnit,
                                 std::string_view) {
    if (AnalyticsManager* reporter = AnalyticsManager::Instance.Get()) reporter->RevReport_Admob(value, format, adUnit);
}

void AdmobManager::OnStart() {
    Engine::Runtime::Current()->DontDestroyOnLoad(Object());
    Instance = this;
    // Filled before the network answers, so the façade can already reach this object;
    // ShowRewardedAd turns requests away until _isAdmobInitialized is set.
    AdProviders::Primary.Fill(*this);
    Services::Progression().Initialize();
    Services::TestAdNetwork* network = Network();
    if (!network) return;
    Engine::Ref<AdmobManager> self(this);
    network->Initialize([self] {
        AdmobManager* admob = self.Get();
        if (!admob) return;
        PrintStatus("Admob Initialize Successfully");
        admob->_isAdmobInitialized = true;
        admob->LoadAds();
    });
}

void AdmobManager::OnDestroy() {
    // OnStart overwrites Instance unconditionally, so a newer component may hold it by now and
    // must not be cleared. The primary slot needs no clearing: it holds a handle and answers with
    // its empty provider once this component is gone.
    if (Instance.Get() == this) Instance.Reset();
}

void AdmobManager::LoadAds() {
    // Skips all three first loads. The interstitial and the rewarded video are then requested by
    // the first readiness query that finds none.
    if (IsMemoryCriticalNow()) return;
    CreateInterstitial();
    RequestRewarded();
    if (AppOpenAdCaller* appOpen = appOpenAdCaller.Get()) appOpen->InitAppOpen();
}

void AdmobManager::CreateInterstitial() {
    PrintStatus("Admob RequestInterstitial");
    Services::TestAdNetwork* network = Network();
    if (!network) return;
    // After this the field can name a destroyed ad, so a nonzero id alone does not mean ready;
    // IsInterstitialReady also asks CanShow.
    if (_interstitialAd != 0) network->Destroy(_interstitialAd);  // the field keeps it until a load succeeds
    LoadFullScreen(*network, Services::AdFormat::Interstitial, interstitialAdID, "Interstitial",
                   &AdmobManager::_interstitialAd);
}

// Shared by both full-screen formats: `slot` is a pointer to the member that receives the id. With
// &AdmobManager::_rewardedAd, a loaded ad 7 sets _rewardedAd to 7 and m_unitOf[7] to its unit. A
// failed load leaves the field as it was. The callback copies `unit` and `kind`, since the
// caller's strings may be gone when it runs.
void AdmobManager::LoadFullScreen(Services::TestAdNetwork& network, Services::AdFormat format, const std::string& unit,
                                  const std::string& kind, Services::AdId AdmobManager::*slot) {
    Engine::Ref<AdmobManager> self(this);
    network.Load(format, unit, CreateAdRequest(),
                 [self, unit, kind, slot](Services::AdId ad, std::optional<Services::AdError> error) {
                     AdmobManager* admob = self.Get();
                     if (!admob) return;
                     if (error) {
                         PrintStatus(kind + " ad failed to load with error: " + error->message);
                     } else if (ad == 0) {
                         // Zero stands for "no ad" in the id fields, so an answer with neither an
                         // error nor an id counts as a failure.
                         PrintStatus(kind + " ad failed to load.");
                     } else {
                         PrintStatus(kind + " ad loaded.");
                         admob->*slot = ad;
                         admob->m_unitOf[ad] = unit;
                     }
                 });
}

Services::FullScreenHandlers AdmobManager::InterstitialHandlers(const std::string& unit) {
    Engine::Ref<AdmobManager> self(this);
    Services::FullScreenHandlers handlers;
    // Closing requests the next interstitial at once, so it can load before it is needed. A failed
    // show is only logged and requests nothing here.
    handlers.closed = [self] {
        PrintStatus("Interstitial ad closed.");
        if (AdmobManager* admob = self.Get()) admob->CreateInterstitial();
    };
    handlers.failedToShow = [](const Services::AdError& error) {
        PrintStatus("Interstitial ad failed to show with error: " + error.message);
    };
    handlers.paid = [unit](const Services::AdValue& value) { SendPaidEvent(value, AdFormat::Interstitial, unit, ""); };
    return handlers;
}

// Not a plain query: every false answer goes through CreateInterstitial, which destroys an ad that
// can no longer be shown before it requests another. Callers should ask once per decision.
bool AdmobManager::IsInterstitialReady() {
    Services::TestAdNetwork* network = Network();
    if (_interstitialAd != 0 && network && network->CanShow(_interstitialAd)) return true;
    CreateInterstitial();
    return false;
}

void AdmobManager::ShowInterstitial() {
    PrintStatus("Admob Show Interstitial Low");
    if (IsInterstitialReady()) {
        AppOpenAdCaller::IsInterstitialAdPresent = true;
        // Network() needs no null test here because IsInterstitialReady returns true only with a
        // network present. In the other branch that same query has already requested a load, so
        // only the failure is left to report.
        Network()->Show(_interstitialAd, InterstitialHandlers(m_unitOf[_interstitialAd]));
        if (AnalyticsManager* reporter = AnalyticsManager::Instance.Get()) reporter->SendShowingInterAdmobEvent();
    } else {
        PrintStatus("Interstitial Failed");
        if (AnalyticsManager* reporter = AnalyticsManager::Instance.Get()) reporter->SendFailedInterEvent();
    }
}

void AdmobManager::RequestRewarded() {
    PrintStatus("Admob RequestRewarded");
    Services::TestAdNetwork* network = Network();
    if (!network) return;
    LoadFullScreen(*network, Services::AdFormat::Rewarded, rewardedAdID, "Rewarded", &AdmobManager::_rewardedAd);
}

Services::FullScreenHandlers AdmobManager::RewardedHandlers(const std::string& unit) {
    Engine::Ref<AdmobManager> self(this);
    Services::FullScreenHandlers handlers;
    handlers.closed = [self] {
        if (AdmobManager* admob = self.Get()) admob->RequestRewarded();
        PrintStatus("Rewarded ad closed.");
    };
    handlers.failedToShow = [](const Services::AdError& error) {
        PrintStatus("Rewarded ad failed to show with error: " + error.message);
    };
    handlers.paid = [unit](const Services::AdValue& value) { SendPaidEvent(value, AdFormat::Rewarded, unit, ""); };
    handlers.reward = [self] {
        AdmobManager* admob = self.Get();
        if (!admob) return;
        // Taken out before the call: one video pays its callback once.
        RewardCallback callback = std::move(admob->_rewardedCallback);
        // A moved-from callback is not sure to be empty, so the field is cleared explicitly. Doing
        // it before the call also lets the callback ask for another video without its new callback
        // being wiped afterwards.
        admob->_rewardedCallback = nullptr;
        if (callback) callback(true);
        // Runs even when no callback was given, so the timer restart and the reward report still
        // happen. It reads Variables::rewardType only after the callback has returned.
        Callbacks::GiveReward();
    };
    return handlers;
}

bool AdmobManager::IsRewardedAdReady() {
    Services::TestAdNetwork* network = Network();
    if (_rewardedAd != 0 && network && network->CanShow(_rewardedAd)) return true;
    RequestRewarded();
    return false;
}

void AdmobManager::ShowRewardedAd(RewardCallback callback) {
    // Before initialization the request ends here: the callback is not kept and no load is
    // started.
    if (!_isAdmobInitialized) {
        PrintStatus("No Video Ad Available");
        return;
    }
    // Asked once: a second question would start a second load when nothing is loaded.
    const bool ready = IsRewardedAdReady();
    PrintStatus(std::string("Admob ShowRewardedAd:") + TrueFalse(ready));
    if (ready) {
        // Must be stored before Show, since the reward handler takes it from this field. It
        // replaces any callback left by a video that closed without a reward, which then is never
        // called.
        _rewardedCallback = std::move(callback);
        AppOpenAdCaller::IsInterstitialAdPresent = true;
        if (AnalyticsManager* reporter = AnalyticsManager::Instance.Get()) reporter->SendShowingRewardedAdmobEvent();
        Network()->Show(_rewardedAd, RewardedHandlers(m_unitOf[_rewardedAd]));
    } else {
        PrintStatus("Rewarded Failed");
        if (AnalyticsManager* reporter = AnalyticsManager::Instance.Get()) reporter->SendFailedRewardedEvent();
    }
}

// One builder for both banners: `rect` picks the flag, the log text and the analytics format. With
// rect true, a load sets _isRectBannerReady and revenue is reported as MREC; with false it is
// _isBannerReady and Banner.
Services::BannerHandlers AdmobManager::BannerEvents(bool rect, const std::string& unit) {
    Engine::Ref<AdmobManager> self(this);
    Services::BannerHandlers handlers;
    handlers.loaded = [self, rect] {
        PrintStatus(rect ? "RectBanner ad loaded." : "Banner ad loaded.");
        // Both operands are bool members, so the conditional yields the field itself and the
        // assignment writes to the chosen one.
        if (AdmobManager* admob = self.Get()) (rect ? admob->_isRectBannerReady : admob->_isBannerReady) = true;
    };
    handlers.failedToLoad = [self, rect](const Services::AdError& error) {
        PrintStatus((rect ? "RectBanner ad failed to load with error: " : "Banner ad failed to load with error: ") +
                    error.message);
        if (AdmobManager* admob = self.Get()) (rect ? admob->_isRectBannerReady : admob->_isBannerReady) = false;
    };
    handlers.paid = [rect, unit](const Services::AdValue& value) {
        SendPaidEvent(value, rect ? AdFormat::MREC : AdFormat::Banner, unit, "");
    };
    return handlers;
}

void AdmobManager::RequestBanner() {
    PrintStatus("Admob RequestBanner");
    Services::TestAdNetwork* network = Network();
    if (!network) return;
    if (_banner != 0) network->DestroyBanner(_banner);
    const float quotient = std::trunc(kScreenWidthPixels / kPixelScale);
    // 540 / 1 gives a width of 540. The finite test matters if the scale ever becomes 0:
    // converting infinity to int is undefined, so INT_MIN is used instead.
    _rectangleAdSize = {std::isfinite(quotient) ? static_cast<int>(quotient) : INT_MIN, kAdaptiveBannerHeight};
    _banner = network->CreateBanner(Services::AdFormat::Banner, bannerID, Services::BannerPosition::BottomCenter,
                                    BannerEvents(false, bannerID));
    network->LoadBanner(_banner);
}

void AdmobManager::ShowBanner() {
    PrintStatus(std::string("Admob ShowBanner:") + TrueFalse(_isBannerReady));
    if (_isBannerReady) {
        if (Services::TestAdNetwork* network = Network(); network && _banner != 0) network->ShowBanner(_banner);
    } else {
        // DestroyBanner zeroes the id, so RequestBanner does not destroy the same banner twice.
        // The loaded handler only sets the ready flag; it does not call ShowBanner.
        DestroyBanner();
        RequestBanner();
    }
}

// Keeps the id and the ready flag, so a later ShowBanner can bring the same banner back without a
// new load.
void AdmobManager::HideBanner() {
    PrintStatus("Admob HideBanner");
    if (Services::TestAdNetwork* network = Network(); network && _banner != 0) network->HideBanner(_banner);
}

void AdmobManager::DestroyBanner() {
    PrintStatus("Admob DestroyBanner");
    // The flag and the id are reset even without a network, so the next ShowBanner takes the
    // request path and never uses the old id.
    _isBannerReady = false;
    if (Services::TestAdNetwork* network = Network(); network && _banner != 0) network->DestroyBanner(_banner);
    _banner = 0;
}

void AdmobManager::RequestRectBanner() {
    // A loaded rectangle is shown again rather than replaced; otherwise any earlier one is
    // destroyed and a new load begins.
    if (_isRectBannerReady) {
        ShowRectBanner();
        return;
    }
    PrintStatus("Admob RequestRectBanner");
    Services::TestAdNetwork* network = Network();
    if (!network) return;
    if (_rectBanner != 0) network->DestroyBanner(_rectBanner);
    _rectBanner = network->CreateBanner(Services::AdFormat::MRec, rectBannerID, Services::BannerPosition::BottomLeft,
                                        BannerEvents(true, rectBannerID));
    network->LoadBanner(_rectBanner);
}

void AdmobManager::ShowRectBanner() {
    PrintStatus(std::string("Admob ShowRectBanner:") + TrueFalse(_isRectBannerReady));
    // Unlike ShowBanner, this requests nothing when the rectangle is not loaded; RequestRectBanner
    // has to come first.
    if (Services::TestAdNetwork* network = Network(); network && _isRectBannerReady && _rectBanner != 0) {
        network->ShowBanner(_rectBanner);
    }
}

void AdmobManager::HideRectBanner() {
    PrintStatus("Admob HideRectBanner");
    if (Services::TestAdNetwork* network = Network(); network && _rectBanner != 0) network->HideBanner(_rectBanner);
}

// Clearing the flag makes the next RequestRectBanner create a new rectangle, where HideRectBanner
// would leave the loaded one ready to show.
void AdmobManager::DestroyRectBanner() {
    PrintStatus("Admob DestroyRectBanner");
    _isRectBannerReady = false;
    if (Services::TestAdNetwork* network = Network(); network && _rectBanner != 0) network->DestroyBanner(_rectBanner);
    _rectBanner = 0;
}
