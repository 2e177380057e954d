/*
 * Runs the mediation SDK's ads for the façade. OnStart leads to InitializeMax, whose SDK-ready
 * handler hooks up revenue reports, then interstitial, rewarded video and banner; the medium
 * rectangle waits for the first ShowMREC. From then on the SDK's notices drive the work: a loaded
 * ad resets its retry count, a failed load schedules another, and a closed or undisplayable ad
 * loads the next. The SDK is looked up at each use, and its calls are skipped when there is none.
 * Handlers recheck the component before touching it, because they stay with the SDK and can run
 * after it is gone.
 */
#include "ads/providers/ads_manager.h"

#include <algorithm>
#include <cmath>

#include "ads/ad_providers.h"
#include "ads/callbacks.h"
#include "ads/providers/app_open_ad_caller.h"
#include "ads/providers/check_memory_state.h"
#include "ads/providers/status_log.h"
#include "engine/game_object.h"
#include "engine/runtime.h"
#include "services/ad_network/ad_platform.h"

namespace Services = Zorvik::Brikolt::Services;

namespace {

Services::MediationSdk* Sdk() { return Services::CurrentAdPlatform().mediation.get(); }

}  // namespace

void AdsManager::PrintStatus(std::string_view msg) { PrintAdStatus(msg); }

// One failure gives 2 s, three give 8 s, six or more stay at 64 s; an attempt below 1 counts as 1.
double AdsManager::RetryDelay(int attempt) { return std::pow(2.0, std::clamp(attempt, 1, kMaxRetryExponent)); }

void AdsManager::OnStart() {
    if (AdsManager* existing = Instance.Get(); existing && existing != this) {
        // Returning here keeps the duplicate from taking over Instance and the mediation slot or
        // starting the SDK a second time.
        Engine::Runtime::Current()->Destroy(ObjectHandle());
        return;
    }
    Instance = this;
    Engine::Runtime::Current()->DontDestroyOnLoad(Object());
    AdProviders::Mediation.Fill(*this);
    InitializeMax();
}

void AdsManager::OnDestroy() {
    // A duplicate destroyed by OnStart must leave the first manager's Instance alone, hence the
    // comparison.
    if (Instance.Get() == this) Instance.Reset();
}

void AdsManager::InitializeMax() {
    // When memory is critical no handler is set and nothing loads, although OnStart has already
    // filled the slot.
    if (IsMemoryCriticalNow()) return;
    Services::MediationSdk* sdk = Sdk();
    if (!sdk) return;
    Engine::Ref<AdsManager> self(this);
    // Set before InitializeSdk, so the ready notice cannot arrive without a handler. Inside it,
    // the revenue handlers go in before the first loads, so that no early impression goes
    // unreported.
    sdk->sdkInitialized = [self] {
        AdsManager* ads = self.Get();
        if (!ads) return;
        PrintStatus("MAX SDK Initialized");
        ads->RegisterPaidAdEvent();
        ads->InitializeInterstitialAd();
        ads->InitializeRewardedAds();
        ads->InitializeBannerAds();
    };
    sdk->SetSdkKey(maxSdkKey);
    const AnalyticsManager* reporter = AnalyticsManager::Instance.Get();
    sdk->SetVerboseLogging(reporter && reporter->AreLogsEnabled());
    sdk->InitializeSdk();
}

void AdsManager::RegisterPaidAdEvent() {
    Services::MediationSdk* sdk = Sdk();
    if (!sdk) return;
    // The reporter is looked up at each impression, so one created after this registration still
    // receives the reports.
    auto report = [](const std::string& unit, const Services::ImpressionInfo& info) {
        if (AnalyticsManager* reporter = AnalyticsManager::Instance.Get()) reporter->RevReport_Max(unit, info);
    };
    sdk->interstitial.revenuePaid = report;
    sdk->rewarded.revenuePaid = report;
    sdk->banner.revenuePaid = report;
    sdk->mrec.revenuePaid = report;
}

void AdsManager::InitializeInterstitialAd() {
    Services::MediationSdk* sdk = Sdk();
    if (!sdk) return;
    Engine::Ref<AdsManager> self(this);
    sdk->interstitial.loaded = [self](const std::string&) {
        PrintStatus("Interstitial loaded");
        if (AdsManager* ads = self.Get()) ads->_interstitialRetryAttempt = 0;
    };
    // The count goes up before the delay is worked out, so the third failure in a row waits 2^3 =
    // 8 s. Only a successful load sets it back to 0.
    sdk->interstitial.loadFailed = [self](const std::string& unit, const Services::AdError& error) {
        PrintStatus(unit + "InterstitialAdUnitId");
        PrintStatus("Interstitial failed to load with error code: " + error.message);
        AdsManager* ads = self.Get();
        if (!ads) return;
        ++ads->_interstitialRetryAttempt;
        ads->Invoke("LoadInterstitial", RetryDelay(ads->_interstitialRetryAttempt), [ads] { ads->LoadInterstitial(); });
    };
    // An ad that could not be displayed is replaced at once, without back-off; if that load fails
    // too, loadFailed takes over the waiting.
    sdk->interstitial.displayFailed = [self](const std::string&, const Services::AdError& error) {
        PrintStatus("Interstitial failed to display with error code: " + error.message);
        if (AdsManager* ads = self.Get()) ads->LoadInterstitial();
    };
    sdk->interstitial.hidden = [self](const std::string&) {
        PrintStatus("Interstitial dismissed");
        if (AdsManager* ads = self.Get()) ads->LoadInterstitial();
    };
    // The first load comes after the handlers are in place, since its result is heard only through
    // them.
    LoadInterstitial();
}

void AdsManager::LoadInterstitial() {
    Services::MediationSdk* sdk = Sdk();
    if (!sdk) return;
    sdk->LoadInterstitial(interstitialAdUnitId);
    PrintStatus(interstitialAdUnitId + "InterstitialAdUnitId");
}

bool AdsManager::IsInterstitialReady() {
    Services::MediationSdk* sdk = Sdk();
    return sdk && sdk->IsInterstitialReady(interstitialAdUnitId);
}

void AdsManager::ShowInterstitial() {
    Services::MediationSdk* sdk = Sdk();
    if (!sdk) return;
    // Raised before the show, so that the return to the foreground afterwards is used up by
    // AppOpenAdCaller::ShowAppOpenAd instead of adding an app-open ad on top.
    AppOpenAdCaller::IsInterstitialAdPresent = true;
    sdk->ShowInterstitial(interstitialAdUnitId);
    if (AnalyticsManager* reporter = AnalyticsManager::Instance.Get()) reporter->SendShowingInterApplovinEvent();
}

void AdsManager::InitializeRewardedAds() {
    Services::MediationSdk* sdk = Sdk();
    if (!sdk) return;
    Engine::Ref<AdsManager> self(this);
    sdk->rewarded.loaded = [self](const std::string&) {
        PrintStatus("Rewarded ad loaded");
        if (AdsManager* ads = self.Get()) ads->_rewardedRetryAttempt = 0;
    };
    sdk->rewarded.loadFailed = [self](const std::string&, const Services::AdError& error) {
        PrintStatus("Rewarded ad failed to load with error code: " + error.message);
        AdsManager* ads = self.Get();
        if (!ads) return;
        ++ads->_rewardedRetryAttempt;
        ads->Invoke("LoadRewardedAd", RetryDelay(ads->_rewardedRetryAttempt), [ads] { ads->LoadRewardedAd(); });
    };
    sdk->rewarded.displayFailed = [self](const std::string&, const Services::AdError& error) {
        PrintStatus("Rewarded ad failed to display with error code: " + error.message);
        if (AdsManager* ads = self.Get()) ads->LoadRewardedAd();
    };
    // ShowRewardedAd has raised the flag already; raising it again here covers an app-open chance
    // that lowered it between the request and the actual display.
    sdk->rewarded.displayed = [](const std::string&) {
        AppOpenAdCaller::IsInterstitialAdPresent = true;
        PrintStatus("Rewarded ad displayed");
    };
    sdk->rewarded.hidden = [self](const std::string&) {
        PrintStatus("Rewarded ad dismissed");
        if (AdsManager* ads = self.Get()) ads->LoadRewardedAd();
    };
    sdk->rewarded.rewardReceived = [self](const std::string&) {
        AdsManager* ads = self.Get();
        if (!ads) return;
        // Taken out before the call: one video pays its callback once.
        RewardCallback callback = std::move(ads->_rewardedCallback);
        // A move need not leave the source empty, so it is cleared explicitly. Doing this before
        // the call also lets a callback that starts another video store its own callback without
        // losing it.
        ads->_rewardedCallback = nullptr;
        if (callback) callback(true);
        Callbacks::GiveReward();
        PrintStatus("Rewarded ad received reward");
    };
    LoadRewardedAd();
}

void AdsManager::LoadRewardedAd() {
    if (Services::MediationSdk* sdk = Sdk()) sdk->LoadRewardedAd(rewardedAdUnitId);
}

bool AdsManager::IsRewardedAdAvailable() {
    Services::MediationSdk* sdk = Sdk();
    return sdk && sdk->IsRewardedAdReady(rewardedAdUnitId);
}

// Without a ready video the callback is dropped uncalled, so callers ask IsRewardedAdAvailable
// first. It is stored before the show because the reward notice looks for it there.
void AdsManager::ShowRewardedAd(RewardCallback callback) {
    Services::MediationSdk* sdk = Sdk();
    if (!sdk || !sdk->IsRewardedAdReady(rewardedAdUnitId)) return;
    _rewardedCallback = std::move(callback);
    AppOpenAdCaller::IsInterstitialAdPresent = true;
    sdk->ShowRewardedAd(rewardedAdUnitId);
    if (AnalyticsManager* reporter = AnalyticsManager::Instance.Get()) reporter->SendShowingRewardedApplovinEvent();
}

void AdsManager::InitializeBannerAds() {
    PrintStatus("InitializeSimpleBannerAds Max");
    Services::MediationSdk* sdk = Sdk();
    if (!sdk) return;
    // At the bottom, in the HUD's banner area: the top strip holds the title and the moves.
    sdk->CreateBanner(bannerAdUnitId, Services::BannerPosition::BottomCenter);
    sdk->SetBannerBackgroundColor(bannerAdUnitId, {0, 0, 0, 0});
    // The banner is created on every call, which allows a new one after DestroyBanner, but its
    // handlers are attached only once.
    if (_isBannerInitialized) return;
    _isBannerInitialized = true;
    FollowReadiness(sdk->banner, &AdsManager::_isBannerReady);
}

// The member pointer selects the flag, so one set of handlers serves both the banner and the MREC.
// A failed load or a collapse makes the flag false until the next loaded notice.
void AdsManager::FollowReadiness(Services::MediationBannerEvents& events, bool AdsManager::*ready) {
    Engine::Ref<AdsManager> self(this);
    events.loaded = [self, ready](const std::string&) {
        PrintStatus("Max simple banner is loaded");
        if (AdsManager* ads = self.Get()) ads->*ready = true;
    };
    events.loadFailed = [self, ready](const std::string&, const Services::AdError&) {
        PrintStatus("Max simple banner is failed");
        if (AdsManager* ads = self.Get()) ads->*ready = false;
    };
    events.collapsed = [self, ready](const std::string&) {
        PrintStatus("Max simple banner is collapsed");
        if (AdsManager* ads = self.Get()) ads->*ready = false;
    };
}

void AdsManager::ShowBanner() {
    if (Services::MediationSdk* sdk = Sdk()) sdk->ShowBanner(bannerAdUnitId);
}

void AdsManager::HideBanner() {
    if (Services::MediationSdk* sdk = Sdk()) sdk->HideBanner(bannerAdUnitId);
}

void AdsManager::DestroyBanner() {
    // Cleared here rather than by a notice, so readiness is false at once, even without an SDK.
    _isBannerReady = false;
    if (Services::MediationSdk* sdk = Sdk()) sdk->DestroyBanner(bannerAdUnitId);
}

// While the MREC is not ready this call only creates it; showing it takes another call after the
// loaded notice. A failed load or a collapse leads back to creation.
void AdsManager::ShowMREC() {
    if (_isRectBannerReady) {
        if (Services::MediationSdk* sdk = Sdk()) sdk->ShowMRec(mRecAdUnitId);
    } else {
        InitializeMRecAds();
    }
}

void AdsManager::InitializeMRecAds() {
    Services::MediationSdk* sdk = Sdk();
    if (!sdk) return;
    sdk->CreateMRec(mRecAdUnitId, Services::BannerPosition::BottomCenter);
    if (_isRectBannerInitialized) return;
    _isRectBannerInitialized = true;
    FollowReadiness(sdk->mrec, &AdsManager::_isRectBannerReady);
    sdk->mrec.expanded = [](const std::string&) { PrintStatus("Max simple banner is Expanded"); };
}

void AdsManager::HideMREC() {
    if (Services::MediationSdk* sdk = Sdk()) sdk->HideMRec(mRecAdUnitId);
}
