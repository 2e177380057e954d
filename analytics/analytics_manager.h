#pragma once
// The one component through which the game reports to its four analytics services. It also
// owns the game's diagnostic-log switch.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "analytics/appmetrica_analytics.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "services/ad_value.h"
#include "services/analytics_types.h"
#include "services/event_analytics.h"
#include "services/impression_info.h"

class FirebaseManager;

using Zorvik::Brikolt::Services::ProgressionStatus;

class AnalyticsManager : public Engine::Component {
public:
    /// Where an ad was shown, for the placement variants of the show events.
    enum class AdPlacements : std::int32_t {
        LevelComplete = 1,
        LevelFail = 2,
        NextLevel = 3,
        LevelRestart = 4,
        PauseGame = 5,
        LevelSelection = 6
    };

    static constexpr std::string_view UserBannerString = "BANNER";
    static constexpr std::string_view UserInterString = "INTER";
    static constexpr std::string_view UserRewardedString = "REWARDED";
    static constexpr std::string_view UserAppOpenString = "APPOPEN";
    static constexpr std::string_view UserUsdString = "USD";
    static constexpr std::string_view UserAppLovingString = "AppLovin";
    static constexpr std::string_view UserAdPlatformString = "ad_platform";
    static constexpr std::string_view UserAdSourceString = "ad_source";
    static constexpr std::string_view UserAdUnitNameString = "ad_unit_name";
    static constexpr std::string_view UserAdFormatString = "ad_format";
    static constexpr std::string_view UserValueString = "value";
    static constexpr std::string_view UserCurrencyString = "currency";
    static constexpr std::string_view UserPaidAdImpressionString = "paid_ad_impression";
    static constexpr std::string_view UserAdImpressionString = "ad_impression";
    static constexpr std::string_view UserLevelString = "Level";
    static constexpr std::string_view LevelNumber = "Level";
    static constexpr std::string_view Rev = "Rev";
    static constexpr std::string_view UserLevelUnderScoreString = "Level_";
    static constexpr std::string_view UserModeString = "Mode";
    static constexpr std::string_view UserModeUnderScoreString = "Mode_";
    // "Admob" names the primary network in event names; "AdMob" is a mediation network name.
    static constexpr std::string_view UserAdmobString = "Admob";
    static constexpr std::string_view UserAdMobString = "AdMob";
    static constexpr std::string_view UserGoogleAdManagerString = "Google Ad Manager Native";
    static constexpr std::string_view UserGoogleAdMobString = "Google AdMob";
    static constexpr std::string_view UserUnderScoreString = "_";
    static constexpr std::string_view UserAdInterString = "ad_inter";
    static constexpr std::string_view UserAdBannerString = "ad_banner";

    /// The live reporter; a later one replaces it.
    static inline Engine::Ref<AnalyticsManager> Instance;

    /// The diagnostic-log switch; set before the component is created.
    bool showLogs = false;
    /// The remote-configuration component, set before this one is created; required.
    Engine::Ref<FirebaseManager> firebaseManager;

    /// Becomes Instance, starts the services and the back end, stays across scene loads and
    /// turns the engine's whole log on or off with `showLogs`.
    void OnCreate() override;
    /// Listens for the level flow's progression reports while enabled.
    void OnEnable() override;
    void OnDisable() override;

    /// Writes `str` to the engine log while `showLogs` is on.
    void ShowLogs(std::string_view str) const;
    [[nodiscard]] bool AreLogsEnabled() const { return showLogs; }

    /// Level start, completion or failure of level `levelNo` ("Level5").
    void ProgressionEventSingleMode(ProgressionStatus status, int levelNo);
    /// The level flow's report; only the live reporter sends it.
    void LevelProgress(ProgressionStatus status, int levelNo);
    /// The same for games with modes ("Mode2Level5"); this game does not call it.
    void ProgressionEventMultipleModes(ProgressionStatus status, int modeNo, int levelNo);

    void SendShowingInterAdmobEvent();
    void SendShowingRewardedAdmobEvent();
    void SendShowingInterApplovinEvent();
    void SendShowingRewardedApplovinEvent();
    void SendShowingInterAdmobEvent(AdPlacements placement);
    void SendShowingRewardedAdmobEvent(AdPlacements placement);
    void SendShowingInterApplovinEvent(AdPlacements placement);
    void SendShowingRewardedApplovinEvent(AdPlacements placement);
    void SendFailedInterEvent();
    void SendFailedRewardedEvent();
    /// `rewardName`: "None", "SkipLevel" or "Hint".
    void SendRewardReceivedEvent(std::string_view rewardName);

    /// A paid impression of the primary network; `adUnitId` is the unit the ad was loaded for.
    void RevReport_Admob(const Zorvik::Brikolt::Services::AdValue& adValue, AppmetricaAnalytics::AdFormat adFormat,
                         std::string_view adUnitId);
    /// A paid impression of the mediation SDK; `adUnitId` is not used (the impression names it).
    void RevReport_Max(std::string_view adUnitId, const Zorvik::Brikolt::Services::ImpressionInfo& adInfo);
    /// The impression event tagged with the level stored for ads: "Level" + N + "Rev".
    void LevelBasedAdImpressionEvent(std::span<const Zorvik::Brikolt::Services::EventParameter> parameters);

private:
    // "Show" + "_" + network + kind, and + "_" + placement for the placement variants.
    void SendShowEvent(std::string_view logPrefix, std::string_view network,
                       Zorvik::Brikolt::Services::AdEventType type, std::optional<AdPlacements> placement);
    // One ad report: log, progression ad event, event E (and "ad_inter"), custom AdsData event.
    void SendAdEvent(std::string_view logPrefix, const std::string& eventName,
                     Zorvik::Brikolt::Services::AdAction action, Zorvik::Brikolt::Services::AdEventType type,
                     std::string_view sdkName, std::string_view placement);
};

/// The member name; a value outside the set gives its number.
[[nodiscard]] std::string NameOf(AnalyticsManager::AdPlacements placement);
