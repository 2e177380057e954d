#include "ads/ads_caller.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ads/ad_providers.h"
#include "analytics/analytics_manager.h"
#include "vocabulary/event_manager.h"
#include "vocabulary/game_manager.h"
#include "vocabulary/prefs_handler.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/runtime.h"

using Zorvik::Brikolt::EventManager;
using Zorvik::Brikolt::GameManager;
using Zorvik::Brikolt::PrefsHandler;

namespace {

// Used when no GameManager is there to say.
constexpr float kDefaultFirstAdTime = 60.0f;
constexpr float kDefaultAdTimer = 30.0f;

// The shortest text that reads back as the same float: 60 -> "60", 45.5 -> "45.5"; plain
// decimals unless the exponent form is shorter. (The web's libc++ has no float std::to_chars.)
std::string FloatText(float value) {
    char text[64];
    // For 60 the first pass already gives "6e+01", which reads back exactly; 45.5 needs three
    // digits.
    for (int digits = 1; digits <= 9; ++digits) {  // nine digits always read back
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    std::string shortest = text;
    // Tries the plain form with as few decimals as read back. 60 becomes "60" and replaces
    // "6e+01"; on equal length plain wins, so "10000" beats "1e+04", while 1e10 keeps its exponent
    // form.
    for (int decimals = 0; decimals <= 12; ++decimals) {
        std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
        if (std::strtof(text, nullptr) != value) continue;
        if (std::string_view(text).size() <= shortest.size()) shortest = text;
        break;
    }
    return shortest;
}

}  // namespace

void AdsCaller::OnStart() {
    if (AdsCaller* existing = Instance.Get(); existing && existing != this) {
        Engine::Runtime::Current()->Destroy(ObjectHandle());
        return;
    }
    Instance = this;
    Engine::Runtime::Current()->DontDestroyOnLoad(Object());
}

void AdsCaller::OnEnable() { EventManager::OnLevelStart.Subscribe<&AdsCaller::LevelStart>(this); }

void AdsCaller::OnDisable() { EventManager::OnLevelStart.Unsubscribe<&AdsCaller::LevelStart>(this); }

void AdsCaller::LevelStart() {
    // OnEnable subscribes without checking Instance, so a duplicate component can also be called
    // here.
    if (Instance.Get() != this) return;
    StartAdTimer();
    ShowBanner();
}

void AdsCaller::OnUpdate() {
    // Once due, the timer stands still even if StartAdTimer has set _startTimer again, so the mark
    // stays until it is cleared.
    if (!_startTimer || _adReady) return;
    _time -= static_cast<float>(Engine::Runtime::Current()->Time().DeltaTime());
    if (_time <= 0.0f) {
        _startTimer = false;
        _adReady = true;
    }
}

void AdsCaller::StartAdTimer() {
    if (_startTimer) return;
    const GameManager* gameManager = GameManager::Instance.Get();
    float length;
    if (!PrefsHandler::GetBool(PrefsHandler::FirstAdWatched)) {
        length = gameManager ? gameManager->firstAdTime : kDefaultFirstAdTime;
        Engine::Log::Info("First Ad timer: " + FloatText(length));
        // Saved as the countdown starts, not when an ad is shown; the next start already uses
        // adTimer.
        PrefsHandler::SetBool(PrefsHandler::FirstAdWatched, true);
    } else {
        length = gameManager ? gameManager->adTimer : kDefaultAdTimer;
    }
    _time = length;
    _startTimer = true;
}

void AdsCaller::ResetAdTimer() {
    // Both flags must go first: a running countdown would make StartAdTimer return early, and a
    // due mark would keep OnUpdate from counting.
    _startTimer = false;
    _adReady = false;
    StartAdTimer();
}

// The due flag is tested first, so until then this query asks no provider and starts no load.
bool AdsCaller::IsTimerAdReady() { return _adReady && IsInterstitialAdAvailable(); }

void AdsCaller::ShowTimerAd() {
    // Checked before the flags are cleared, so with no ad to show the due mark survives and a
    // later call can try again.
    if (!_adReady || !IsInterstitialAdAvailable()) return;
    _startTimer = false;
    _adReady = false;
    ShowInterstitialAd();
    StartAdTimer();
}

void AdsCaller::ShowInterstitialAd() {
    IMediationAdProvider& mediation = AdProviders::Mediation.Use();
    if (mediation.IsInterstitialReady()) {
        mediation.ShowInterstitial();
    } else {
        // Ready or not: the primary provider reports and recovers a failed show itself.
        AdProviders::Primary.Use().ShowInterstitial();
    }
}

bool AdsCaller::IsInterstitialAdAvailable() {
    return AdProviders::Mediation.Use().IsInterstitialReady() || AdProviders::Primary.Use().IsInterstitialReady();
}

void AdsCaller::ShowBanner() {
    IMediationAdProvider& mediation = AdProviders::Mediation.Use();
    if (mediation.IsBannerReady()) {
        mediation.ShowBanner();
    } else {
        mediation.InitializeBannerAds();
    }
}

void AdsCaller::HideBanner() { AdProviders::Mediation.Use().HideBanner(); }

void AdsCaller::ShowRectBanner() {
    const GameManager* gameManager = GameManager::Instance.Get();
    if (gameManager && gameManager->isToShowSingleBanner) HideBanner();
    AdProviders::Mediation.Use().ShowMREC();
}

void AdsCaller::DestroyRectBanner() { AdProviders::Mediation.Use().HideMREC(); }

void AdsCaller::ShowRewardedAd(RewardCallback callback) {
    Engine::Log::Info("Show Rewarded ad");
    if (_isRewardedAdCall) return;
    _isRewardedAdCall = true;
    // The guard ends after 0.3 seconds whatever becomes of the video. The callback of a dropped
    // request is never called.
    Invoke("SetRewardedBool", 0.3, [this] { SetRewardedBool(); });

    if (IMediationAdProvider& mediation = AdProviders::Mediation.Use(); mediation.IsRewardedAdAvailable()) {
        mediation.ShowRewardedAd(std::move(callback));
        return;
    }
    if (IPrimaryAdProvider& primary = AdProviders::Primary.Use(); primary.IsRewardedAdReady()) {
        primary.ShowRewardedAd(std::move(callback));
        return;
    }
    if (Engine::GameObject* panel = noAdPanel.Get()) panel->SetActive(true);
    if (AnalyticsManager* analytics = AnalyticsManager::Instance.Get()) analytics->SendFailedRewardedEvent();
}

bool AdsCaller::IsRewardedAdAvailable() {
    return AdProviders::Mediation.Use().IsRewardedAdAvailable() || AdProviders::Primary.Use().IsRewardedAdReady();
}

void AdsCaller::ShowAdUI() {
    IMemoryGuard& guard = AdProviders::MemoryGuard.Use();
    guard.CheckMemory();
    // When memory is critical the indicator keeps whatever state it had.
    if (guard.IsCritical()) return;
    const bool available = IsInterstitialAdAvailable();
    if (Engine::GameObject* indicator = adsUI.Get()) indicator->SetActive(available);
}
