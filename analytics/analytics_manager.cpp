/*
 * Fans each game or ad event out to several services: progression, events, attribution and the
 * revenue service behind AppmetricaAnalytics. The show, failure and reward methods build an event
 * name and end in SendAdEvent. Paid impressions go through RevReport_Admob and RevReport_Max,
 * which send attribution and the revenue record first and the rest only once Firebase is
 * initialized. OnCreate has to come before the reports, since it publishes Instance and starts the
 * progression service and Firebase. Level progress arrives through EventManager while the
 * component is enabled.
 */
#include "analytics/analytics_manager.h"

#include <array>
#include <optional>
#include <vector>

#include "analytics/firebase_manager.h"
#include "vocabulary/event_manager.h"
#include "vocabulary/prefs_handler.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/store/prefs.h"
#include "services/service_registry.h"

using Zorvik::Brikolt::EventManager;
using Zorvik::Brikolt::Services::AdAction;
using Zorvik::Brikolt::Services::AdEventType;
using Zorvik::Brikolt::Services::EventParameter;
namespace Services = Zorvik::Brikolt::Services;

namespace {

// Two string views cannot be added with +, so the parts are appended to one owned string; parts
// left out are empty and add nothing.
std::string Text(std::string_view a, std::string_view b = {}, std::string_view c = {}) {
    std::string text(a);
    text += b;
    text += c;
    return text;
}

}  // namespace

std::string NameOf(AnalyticsManager::AdPlacements placement) {
    using P = AnalyticsManager::AdPlacements;
    switch (placement) {
        case P::LevelComplete: return "LevelComplete";
        case P::LevelFail: return "LevelFail";
        case P::NextLevel: return "NextLevel";
        case P::LevelRestart: return "LevelRestart";
        case P::PauseGame: return "PauseGame";
        case P::LevelSelection: return "LevelSelection";
    }
    return std::to_string(static_cast<std::int32_t>(placement));
}

void AnalyticsManager::OnCreate() {
    // Set before Firebase starts, because FirebaseManager finds the log switch and its status
    // output through Instance.
    Instance = this;
    Services::Progression().Initialize();
    if (FirebaseManager* firebase = firebaseManager.Get()) {
        firebase->OnFireBase();
    } else {
        Engine::Log::Write("AnalyticsManager: no FirebaseManager is linked, so the analytics back end is not started",
                           Object().Id());
    }
    // Keeps the reporter, and with it Instance and the level subscription, alive when the next
    // scene loads.
    Engine::Runtime::Current()->DontDestroyOnLoad(Object());
    // The screen never sleeps on the desktop: SDL keeps the screensaver off while the window is up.
    Engine::Log::SetEnabled(showLogs);
}

// Subscribes this object by pointer, so OnDisable has to name the same method and object to take
// it off again.
void AnalyticsManager::OnEnable() { EventManager::OnLevelProgress.Subscribe<&AnalyticsManager::LevelProgress>(this); }

void AnalyticsManager::OnDisable() {
    EventManager::OnLevelProgress.Unsubscribe<&AnalyticsManager::LevelProgress>(this);
}

void AnalyticsManager::ShowLogs(std::string_view str) const {
    if (showLogs) Engine::Log::Info(str);
}

// Sends one level result in three shapes. For level 5 the progression service gets the status and
// "Level5", the event service gets the status name followed by "Level5", and the custom event gets
// an object with the key "Level_5" and the status name as its value.
void AnalyticsManager::ProgressionEventSingleMode(ProgressionStatus status, int levelNo) {
    const std::string statusName = Services::NameOf(status);
    const std::string level = Text(UserLevelString, std::to_string(levelNo));
    ShowLogs("Sending Progression Event: " + level + " : " + statusName);
    Services::Progression().ProgressionEvent(status, level);
    Services::Events().LogEvent(statusName + level);
    AppmetricaAnalytics::ReportCustomEvent(AnalyticsType::GameData,
                                           {Text(UserLevelUnderScoreString, std::to_string(levelNo)), statusName});
}

void AnalyticsManager::LevelProgress(ProgressionStatus status, int levelNo) {
    // A replaced reporter may still be subscribed, so without this check one level result could be
    // sent twice.
    if (Instance.Get() == this) ProgressionEventSingleMode(status, levelNo);
}

void AnalyticsManager::ProgressionEventMultipleModes(ProgressionStatus status, int modeNo, int levelNo) {
    const std::string statusName = Services::NameOf(status);
    // Mode 2 and level 5 give "Mode2Level5" for the progression and event services.
    const std::string mode =
        Text(UserModeString, std::to_string(modeNo)) + Text(UserLevelString, std::to_string(levelNo));
    ShowLogs("Sending Progression Event: " + mode);
    Services::Progression().ProgressionEvent(status, mode);
    Services::Events().LogEvent(statusName + mode);
    // The order of the list sets the nesting: "Mode_2" is the outer key, "Level_5" the inner key
    // and the status name the value.
    AppmetricaAnalytics::ReportCustomEvent(AnalyticsType::GameData,
                                           {Text(UserModeUnderScoreString, std::to_string(modeNo)),
                                            Text(UserLevelUnderScoreString, std::to_string(levelNo)), statusName});
}

void AnalyticsManager::SendAdEvent(std::string_view logPrefix, const std::string& eventName, AdAction action,
                                   AdEventType type, std::string_view sdkName, std::string_view placement) {
    ShowLogs(Text(logPrefix, eventName));
    Services::Progression().AdEvent(action, type, sdkName, placement);
    Services::Events().LogEvent(eventName);
    // Shown interstitials log this second, fixed event name besides the detailed one, so they can
    // be counted across networks and placements; a failed interstitial does not reach it.
    if (action == AdAction::Show && type == AdEventType::Interstitial) Services::Events().LogEvent(UserAdInterString);
    // A list of one text makes the body a plain JSON string, not an object.
    AppmetricaAnalytics::ReportCustomEvent(AnalyticsType::AdsData, {eventName});
}

void AnalyticsManager::SendShowEvent(std::string_view logPrefix, std::string_view network, AdEventType type,
                                     std::optional<AdPlacements> placement) {
    // Without a placement, `where` stays the network plus the ad kind and is also what the
    // progression service gets as placement. With LevelFail, "_LevelFail" is added to the event
    // name and "LevelFail" alone becomes the placement. The event name has to be built before
    // `where` is overwritten, or it would lose the network and kind.
    std::string where = Text(network, Services::NameOf(type));
    std::string eventName = Services::NameOf(AdAction::Show) + std::string(UserUnderScoreString) + where;
    if (placement) {
        where = NameOf(*placement);
        eventName += std::string(UserUnderScoreString) + where;
    }
    SendAdEvent(logPrefix, eventName, AdAction::Show, type, network, where);
}

// The overloads without an argument pass nullopt, which makes SendShowEvent use the network and
// kind in place of a placement name.
void AnalyticsManager::SendShowingInterAdmobEvent() {
    SendShowEvent("SendShowingInterAdmobEvent: ", UserAdmobString, AdEventType::Interstitial, std::nullopt);
}
void AnalyticsManager::SendShowingRewardedAdmobEvent() {
    SendShowEvent("SendShowingRewardedAdmobEvent: ", UserAdmobString, AdEventType::RewardedVideo, std::nullopt);
}
void AnalyticsManager::SendShowingInterApplovinEvent() {
    SendShowEvent("SendShowingInterApplovinEvent: ", UserAppLovingString, AdEventType::Interstitial, std::nullopt);
}
void AnalyticsManager::SendShowingRewardedApplovinEvent() {
    SendShowEvent("SendShowingRewardedApplovinEvent: ", UserAppLovingString, AdEventType::RewardedVideo, std::nullopt);
}
void AnalyticsManager::SendShowingInterAdmobEvent(AdPlacements placement) {
    SendShowEvent("SendShowingInterAdmobEvent: ", UserAdmobString, AdEventType::Interstitial, placement);
}
void AnalyticsManager::SendShowingRewardedAdmobEvent(AdPlacements placement) {
    SendShowEvent("SendShowingRewardedAdmobEvent: ", UserAdmobString, AdEventType::RewardedVideo, placement);
}
void AnalyticsManager::SendShowingInterApplovinEvent(AdPlacements placement) {
    SendShowEvent("SendShowingInterApplovinEvent: ", UserAppLovingString, AdEventType::Interstitial, placement);
}
void AnalyticsManager::SendShowingRewardedApplovinEvent(AdPlacements placement) {
    SendShowEvent("SendShowingRewardedApplovinEvent: ", UserAppLovingString, AdEventType::RewardedVideo, placement);
}

void AnalyticsManager::SendFailedInterEvent() {
    const std::string kind = Services::NameOf(AdEventType::Interstitial);
    // A failure is not tied to one network, so the SDK name is both joined, "AppLovinAdmob", and
    // the ad kind stands in for the placement.
    SendAdEvent("SendFailedInterEvent: ", Services::NameOf(AdAction::FailedShow) + "_" + kind, AdAction::FailedShow,
                AdEventType::Interstitial, Text(UserAppLovingString, UserAdmobString), kind);
}

void AnalyticsManager::SendFailedRewardedEvent() {
    const std::string kind = Services::NameOf(AdEventType::RewardedVideo);
    SendAdEvent("SendFailedRewardedEvent: ", Services::NameOf(AdAction::FailedShow) + "_" + kind, AdAction::FailedShow,
                AdEventType::RewardedVideo, Text(UserAppLovingString, UserAdmobString), kind);
}

// The reward name is used twice: "Hint" ends the event name as "_Hint" and is also the placement
// given to the progression service.
void AnalyticsManager::SendRewardReceivedEvent(std::string_view rewardName) {
    SendAdEvent("SendRewardReceivedEvent: ", Services::NameOf(AdAction::RewardReceived) + "_" + std::string(rewardName),
                AdAction::RewardReceived, AdEventType::RewardedVideo, Text(UserAppLovingString, UserAdmobString),
                rewardName);
}

void AnalyticsManager::RevReport_Admob(const Services::AdValue& adValue, AppmetricaAnalytics::AdFormat adFormat,
                                       std::string_view adUnitId) {
    ShowLogs("Rev reporting for admob");
    // The value arrives in micros, so 1500000 becomes 1.5 before it goes to attribution and the
    // events. ReportRevenue_Admob takes the raw value and converts it itself, so it must not be
    // given this result.
    const double revenue = AppmetricaAnalytics::MicrosToRevenue(adValue.valueMicros);
    Services::Attribution().TrackAdRevenue({"admob_sdk", revenue, std::string(UserUsdString), {}, {}});
    AppmetricaAnalytics::ReportRevenue_Admob(&adValue, adFormat, adUnitId, {});
    // Attribution and the revenue record above have already gone out, so an uninitialized Firebase
    // costs only the events below.
    if (!FirebaseManager::IsFirebaseInitialized()) return;

    Services::Events().LogEvent(UserPaidAdImpressionString);
    // A banner ends here with two plain events and no level-tagged one. RevReport_Max differs:
    // there a banner logs its own event and then continues with the rest.
    if (adFormat == AppmetricaAnalytics::AdFormat::Banner) {
        Services::Events().LogEvent(UserAdBannerString);
        return;
    }
    const std::array<EventParameter, 5> parameters{{
        {std::string(UserAdPlatformString), std::string(UserAdmobString)},
        {std::string(UserAdSourceString), std::string("Simple Admob")},
        {std::string(UserAdFormatString), Text(UserAdmobString, UserUnderScoreString, NameOf(adFormat))},
        {std::string(UserValueString), revenue},
        {std::string(UserCurrencyString), adValue.currencyCode},
    }};
    LevelBasedAdImpressionEvent(parameters);
}

void AnalyticsManager::RevReport_Max(std::string_view /*adUnitId*/, const Services::ImpressionInfo& adInfo) {
    ShowLogs("Rev reporting for max");
    // The mediation SDK's revenue is passed on as it comes, with no division from micros. The last
    // field joins format and unit, so format "INTER" and unit "u1" give "INTER_u1".
    Services::Attribution().TrackAdRevenue(
        {"applovin_max_sdk", adInfo.revenue, std::string(UserUsdString), adInfo.networkName,
         adInfo.adFormat + std::string(UserUnderScoreString) + adInfo.adUnitIdentifier});

    using Format = AppmetricaAnalytics::AdFormat;
    const bool isBanner = adInfo.adFormat == UserBannerString;
    // The comparisons below are exact and case-sensitive: "BANNER" maps to Banner, while "Banner"
    // would match nothing and stay Interstitial.
    Format format = Format::Interstitial;  // also a medium rectangle's, and anything unknown
    if (isBanner) {
        format = Format::Banner;
    } else if (adInfo.adFormat == UserInterString) {
        format = Format::Interstitial;
    } else if (adInfo.adFormat == UserRewardedString) {
        format = Format::Rewarded;
    } else if (adInfo.adFormat == UserAppOpenString) {
        format = Format::AppOpen;
    }
    // Only this record uses the mapped format; attribution and the events below carry the
    // impression's own format text unchanged.
    AppmetricaAnalytics::ReportRevenue_Applovin(&adInfo, format, {});
    if (!FirebaseManager::IsFirebaseInitialized()) return;

    if (isBanner) Services::Events().LogEvent(UserAdBannerString);
    const std::array<EventParameter, 6> parameters{{
        {std::string(UserAdPlatformString), std::string(UserAppLovingString)},
        {std::string(UserAdSourceString), adInfo.networkName},
        {std::string(UserAdUnitNameString), adInfo.adUnitIdentifier},
        {std::string(UserAdFormatString), adInfo.adFormat},
        {std::string(UserValueString), adInfo.revenue},
        {std::string(UserCurrencyString), std::string(UserUsdString)},
    }};
    LevelBasedAdImpressionEvent(parameters);
    Services::Events().LogEvent(UserPaidAdImpressionString, parameters);
    const std::string_view network = adInfo.networkName;
    // Impressions filled by these three networks skip the "ad_impression" event but have already
    // been logged as "paid_ad_impression". The match is on the exact name, so "AdMob" is held back
    // while "Admob" would pass.
    if (network != UserAdMobString && network != UserGoogleAdManagerString && network != UserGoogleAdMobString) {
        Services::Events().LogEvent(UserAdImpressionString, parameters);
    }
}

void AnalyticsManager::LevelBasedAdImpressionEvent(std::span<const EventParameter> parameters) {
    // The level is part of the event name, so each level has an event of its own: a stored 7 gives
    // "Level7Rev", and with nothing stored the default gives "Level0Rev".
    const int level = Engine::Prefs::GetInt(Zorvik::Brikolt::PrefsHandler::CurrentLevelNumberForAd, 0);
    Services::Events().LogEvent(Text(LevelNumber, std::to_string(level), Rev), parameters);
}
