// Every report of the game, and the exact calls each analytics service receives for it.

#include <gtest/gtest.h>

#include <functional>

#include "vocabulary/prefs_handler.h"
#include "tests/analytics/analytics_rig.h"

using Zorvik::Brikolt::Services::AdValue;
using Zorvik::Brikolt::Services::ImpressionInfo;
using Zorvik::Brikolt::Testing::AnalyticsRig;
using Format = AppmetricaAnalytics::AdFormat;
using Lines = std::vector<std::string>;

namespace {

// One row of the table: a report to make on the analytics manager, and the JSON text each of the
// four services must have received once it returns. The lists are compared whole, so an empty list
// means that the service must receive nothing from the report, not that the test ignores it.
struct WireCase {
    const char* name;
    bool ready;  // the analytics back end has come up
    // Run only inside the test body, after the rig has been built and marked. The table's lambdas
    // capture nothing; what they use is either a constant or built during the call.
    std::function<void(AnalyticsManager&)> report;
    // Rows fill these by position, and all four have the same type, so two swapped lists still
    // compile and show up only as failing comparisons. Keep the order progression, events,
    // attribution, revenue.
    Lines progression, events, attribution, revenue;
};

// An event without parameters has no "parameters" key at all, rather than an empty array:
// Event("ad_inter") is {"kind":"logEvent","name":"ad_inter"}. The name is pasted in as it stands,
// so a name with a quote or backslash would have to arrive already escaped.
std::string Event(const std::string& name) { return R"({"kind":"logEvent","name":")" + name + R"("})"; }

// The second argument is the inside of the array: finished JSON objects joined by commas, as
// AdmobParameters and MaxParameters build them. The brackets are added here.
std::string EventWith(const std::string& name, const std::string& parameters) {
    return R"({"kind":"logEvent","name":")" + name + R"(","parameters":[)" + parameters + "]}";
}

// The explicit std::string starts the concatenation, since a raw literal and a const char* cannot
// be added to each other. The level is the full progression name, such as Level5 or Mode2Level5.
std::string Progression(const char* status, const char* level) {
    return std::string(R"({"kind":"progressionEvent","status":")") + status + R"(","progression":")" + level + R"("})";
}

// Calls are compared as text, so the order of the keys is part of the expectation here and in the
// other helpers. For a plain show the placement repeats network and type, as in AdmobInterstitial;
// a show at a named placement carries just that name, such as LevelComplete.
std::string AdEvent(const char* action, const char* type, const char* sdk, const char* placement) {
    return std::string(R"({"kind":"adEvent","action":")") + action + R"(","adType":")" + type + R"(","adSdkName":")" +
           sdk + R"(","placement":")" + placement + R"("})";
}

// The body is JSON carried inside a JSON string, so callers pass it with its quotes already
// escaped. The level reports send an object, {\"Level_1\":\"Start\"}, while the ad reports send a
// bare quoted string, \"Show_AdmobInterstitial\". These calls are expected in the revenue list,
// next to the paid ad revenue.
std::string Custom(const char* type, const std::string& escapedBody) {
    return std::string(R"({"kind":"reportEvent","name":")") + type + R"(","json":")" + escapedBody + R"("})";
}

// 1234 micros: single-precision division widened to double, not 0.001234.
const std::string kAdmobRevenue = "0.0012339999666437507";
// The 1234 micros here and the text of kAdmobRevenue describe the same amount, so change them
// together. That text must also stay above the table: kCases calls the helpers while it is being
// initialised, and objects in one source file are initialised in the order of their definitions.
const AdValue kAdmobValue{1234, "EUR", AdValue::Precision::Precise};

// Takes no argument because the expected line is the same for every ad format of the primary
// network. Unlike the mediation line it has no network or unit key.
std::string AdmobAttribution() {
    return R"({"kind":"trackAdRevenue","source":"admob_sdk","revenue":)" + kAdmobRevenue + R"(,"currency":"USD"})";
}

// Only the ad type varies between the primary rows; the unit is the "admob-unit" that those rows
// pass to the report. The type is the revenue service's own word, so an app-open ad is expected as
// "Other" and MREC as "Mrec".
std::string AdmobRevenue(const char* adType) {
    return R"({"kind":"reportAdRevenue","revenue":)" + kAdmobRevenue + R"(,"currency":"USD","adType":")" + adType +
           R"(","adNetwork":"Admob_Native","adUnitId":"admob-unit"})";
}

// Parameters of the level-tagged event. The format takes the network as a prefix, such as
// Admob_MREC, and the value has no quotes because it is a JSON number, whereas the other values
// are strings.
std::string AdmobParameters(const char* format) {
    return R"({"name":"ad_platform","value":"Admob"},{"name":"ad_source","value":"Simple Admob"},)"
           R"({"name":"ad_format","value":")" +
           std::string(format) + R"("},{"name":"value","value":)" + kAdmobRevenue +
           R"(},{"name":"currency","value":"EUR"})";
}

// The revenue is 0.25 because that is exact in binary: it stays 0.25 through single or double
// precision, so the expected texts need no long decimal tail as the primary network's do.
ImpressionInfo MaxInfo(const char* format, const char* network) { return {"max-unit", format, network, 0.25}; }

// The unit joins format and ad unit, so MaxInfo("BANNER", "Unity") is expected as BANNER_max-unit.
// The revenue line for the same impression keeps the bare max-unit.
std::string MaxAttribution(const char* format, const char* network) {
    return std::string(R"({"kind":"trackAdRevenue","source":"applovin_max_sdk","revenue":0.25,"currency":"USD",)") +
           R"("network":")" + network + R"(","unit":")" + format + R"(_max-unit"})";
}

// The ad type is the translated word, not the format that MaxInfo carries: INTER becomes
// Interstitial, APPOPEN becomes Other, and MREC also becomes Interstitial, which differs from the
// primary network's Mrec.
std::string MaxRevenue(const char* adType, const char* network) {
    return std::string(R"({"kind":"reportAdRevenue","revenue":0.25,"currency":"USD","adType":")") + adType +
           R"(","adNetwork":")" + network + R"(","adUnitId":"max-unit"})";
}

// The network that filled the ad goes in as ad_source, while the platform stays AppLovin. One
// impression repeats this same list in each of its parameterised events.
std::string MaxParameters(const char* format, const char* network) {
    return std::string(R"({"name":"ad_platform","value":"AppLovin"},{"name":"ad_source","value":")") + network +
           R"("},{"name":"ad_unit_name","value":"max-unit"},{"name":"ad_format","value":")" + format +
           R"("},{"name":"value","value":0.25},{"name":"currency","value":"USD"})";
}

// The mediation path after readiness: level-tagged, paid, and (but for the Google names) plain impression.
Lines MaxEvents(const char* format, const char* network, bool banner, bool adImpression) {
    // The order of the pushes is the order expected on the wire. A mediation banner puts ad_banner
    // first and still gets the level tag, while the primary network's banner puts it after
    // paid_ad_impression and has no level-tagged event.
    Lines lines;
    if (banner) lines.push_back(Event("ad_banner"));
    // The 7 is the level number that the parameterised test stores before it builds the rig; the
    // two must change together.
    lines.push_back(EventWith("Level7Rev", MaxParameters(format, network)));
    lines.push_back(EventWith("paid_ad_impression", MaxParameters(format, network)));
    // Passed as false in the rows for AdMob, Google AdMob and Google Ad Manager Native, where the
    // list ends after paid_ad_impression. The lower-case admob row passes true and expects all
    // three parameterised events.
    if (adImpression) lines.push_back(EventWith("ad_impression", MaxParameters(format, network)));
    return lines;
}

// Readiness changes only some reports. Level progress, ad shows and rewards are expected in full
// whether or not the back end is up, so those rows mix both settings. A paid impression before
// readiness still reaches attribution and revenue but sends no events, which is why the
// BeforeReady rows have an empty second list. A new row needs a name of its own, because the names
// become test names.
const WireCase kCases[] = {
    // Level progression.
    {"LevelStarted",
     false,
     [](AnalyticsManager& a) { a.ProgressionEventSingleMode(ProgressionStatus::Start, 1); },
     {Progression("Start", "Level1")},
     {Event("StartLevel1")},
     {},
     {Custom("GameData", R"({\"Level_1\":\"Start\"})")}},
    {"LevelCompleted",
     true,
     [](AnalyticsManager& a) { a.ProgressionEventSingleMode(ProgressionStatus::Complete, 5); },
     {Progression("Complete", "Level5")},
     {Event("CompleteLevel5")},
     {},
     {Custom("GameData", R"({\"Level_5\":\"Complete\"})")}},
    {"LevelFailed",
     false,
     [](AnalyticsManager& a) { a.ProgressionEventSingleMode(ProgressionStatus::Fail, 12); },
     {Progression("Fail", "Level12")},
     {Event("FailLevel12")},
     {},
     {Custom("GameData", R"({\"Level_12\":\"Fail\"})")}},
    {"ModeLevelCompleted",
     false,
     [](AnalyticsManager& a) { a.ProgressionEventMultipleModes(ProgressionStatus::Complete, 2, 5); },
     {Progression("Complete", "Mode2Level5")},
     {Event("CompleteMode2Level5")},
     {},
     {Custom("GameData", R"({\"Mode_2\":{\"Level_5\":\"Complete\"}})")}},

    // Ad shows, failed shows and rewards.
    {"InterstitialShownByPrimary",
     false,
     [](AnalyticsManager& a) { a.SendShowingInterAdmobEvent(); },
     {AdEvent("Show", "Interstitial", "Admob", "AdmobInterstitial")},
     {Event("Show_AdmobInterstitial"), Event("ad_inter")},
     {},
     {Custom("AdsData", R"(\"Show_AdmobInterstitial\")")}},
    {"RewardedShownByPrimary",
     false,
     [](AnalyticsManager& a) { a.SendShowingRewardedAdmobEvent(); },
     {AdEvent("Show", "RewardedVideo", "Admob", "AdmobRewardedVideo")},
     {Event("Show_AdmobRewardedVideo")},
     {},
     {Custom("AdsData", R"(\"Show_AdmobRewardedVideo\")")}},
    {"InterstitialShownByMediation",
     true,
     [](AnalyticsManager& a) { a.SendShowingInterApplovinEvent(); },
     {AdEvent("Show", "Interstitial", "AppLovin", "AppLovinInterstitial")},
     {Event("Show_AppLovinInterstitial"), Event("ad_inter")},
     {},
     {Custom("AdsData", R"(\"Show_AppLovinInterstitial\")")}},
    {"RewardedShownByMediation",
     false,
     [](AnalyticsManager& a) { a.SendShowingRewardedApplovinEvent(); },
     {AdEvent("Show", "RewardedVideo", "AppLovin", "AppLovinRewardedVideo")},
     {Event("Show_AppLovinRewardedVideo")},
     {},
     {Custom("AdsData", R"(\"Show_AppLovinRewardedVideo\")")}},
    {"InterstitialShownAtAPlacement",
     false,
     [](AnalyticsManager& a) { a.SendShowingInterAdmobEvent(AnalyticsManager::AdPlacements::LevelComplete); },
     {AdEvent("Show", "Interstitial", "Admob", "LevelComplete")},
     {Event("Show_AdmobInterstitial_LevelComplete"), Event("ad_inter")},
     {},
     {Custom("AdsData", R"(\"Show_AdmobInterstitial_LevelComplete\")")}},
    {"InterstitialShowFailed",
     false,
     [](AnalyticsManager& a) { a.SendFailedInterEvent(); },
     {AdEvent("FailedShow", "Interstitial", "AppLovinAdmob", "Interstitial")},
     {Event("FailedShow_Interstitial")},
     {},
     {Custom("AdsData", R"(\"FailedShow_Interstitial\")")}},
    {"RewardedShowFailed",
     false,
     [](AnalyticsManager& a) { a.SendFailedRewardedEvent(); },
     {AdEvent("FailedShow", "RewardedVideo", "AppLovinAdmob", "RewardedVideo")},
     {Event("FailedShow_RewardedVideo")},
     {},
     {Custom("AdsData", R"(\"FailedShow_RewardedVideo\")")}},
    {"SkipRewarded",
     false,
     [](AnalyticsManager& a) { a.SendRewardReceivedEvent("SkipLevel"); },
     {AdEvent("RewardReceived", "RewardedVideo", "AppLovinAdmob", "SkipLevel")},
     {Event("RewardReceived_SkipLevel")},
     {},
     {Custom("AdsData", R"(\"RewardReceived_SkipLevel\")")}},
    {"HintRewarded",
     true,
     [](AnalyticsManager& a) { a.SendRewardReceivedEvent("Hint"); },
     {AdEvent("RewardReceived", "RewardedVideo", "AppLovinAdmob", "Hint")},
     {Event("RewardReceived_Hint")},
     {},
     {Custom("AdsData", R"(\"RewardReceived_Hint\")")}},

    // Paid impressions of the primary network.
    {"PrimaryBannerBeforeReady",
     false,
     [](AnalyticsManager& a) { a.RevReport_Admob(kAdmobValue, Format::Banner, "admob-unit"); },
     {},
     {},
     {AdmobAttribution()},
     {AdmobRevenue("Banner")}},
    {"PrimaryInterstitialBeforeReady",
     false,
     [](AnalyticsManager& a) { a.RevReport_Admob(kAdmobValue, Format::Interstitial, "admob-unit"); },
     {},
     {},
     {AdmobAttribution()},
     {AdmobRevenue("Interstitial")}},
    {"PrimaryBanner",
     true,
     [](AnalyticsManager& a) { a.RevReport_Admob(kAdmobValue, Format::Banner, "admob-unit"); },
     {},
     {Event("paid_ad_impression"), Event("ad_banner")},
     {AdmobAttribution()},
     {AdmobRevenue("Banner")}},
    {"PrimaryMrec",
     true,
     [](AnalyticsManager& a) { a.RevReport_Admob(kAdmobValue, Format::MREC, "admob-unit"); },
     {},
     {Event("paid_ad_impression"), EventWith("Level7Rev", AdmobParameters("Admob_MREC"))},
     {AdmobAttribution()},
     {AdmobRevenue("Mrec")}},
    {"PrimaryInterstitial",
     true,
     [](AnalyticsManager& a) { a.RevReport_Admob(kAdmobValue, Format::Interstitial, "admob-unit"); },
     {},
     {Event("paid_ad_impression"), EventWith("Level7Rev", AdmobParameters("Admob_Interstitial"))},
     {AdmobAttribution()},
     {AdmobRevenue("Interstitial")}},
    {"PrimaryRewarded",
     true,
     [](AnalyticsManager& a) { a.RevReport_Admob(kAdmobValue, Format::Rewarded, "admob-unit"); },
     {},
     {Event("paid_ad_impression"), EventWith("Level7Rev", AdmobParameters("Admob_Rewarded"))},
     {AdmobAttribution()},
     {AdmobRevenue("Rewarded")}},
    {"PrimaryAppOpen",
     true,
     [](AnalyticsManager& a) { a.RevReport_Admob(kAdmobValue, Format::AppOpen, "admob-unit"); },
     {},
     {Event("paid_ad_impression"), EventWith("Level7Rev", AdmobParameters("Admob_AppOpen"))},
     {AdmobAttribution()},
     {AdmobRevenue("Other")}},

    // Paid impressions of the mediation SDK.
    {"MediationBannerBeforeReady",
     false,
     [](AnalyticsManager& a) { a.RevReport_Max("x", MaxInfo("BANNER", "Unity")); },
     {},
     {},
     {MaxAttribution("BANNER", "Unity")},
     {MaxRevenue("Banner", "Unity")}},
    {"MediationRewardedBeforeReady",
     false,
     [](AnalyticsManager& a) { a.RevReport_Max("x", MaxInfo("REWARDED", "Unity")); },
     {},
     {},
     {MaxAttribution("REWARDED", "Unity")},
     {MaxRevenue("Rewarded", "Unity")}},
    {"MediationBanner",
     true,
     [](AnalyticsManager& a) { a.RevReport_Max("x", MaxInfo("BANNER", "Unity")); },
     {},
     MaxEvents("BANNER", "Unity", true, true),
     {MaxAttribution("BANNER", "Unity")},
     {MaxRevenue("Banner", "Unity")}},
    {"MediationInterstitial",
     true,
     [](AnalyticsManager& a) { a.RevReport_Max("x", MaxInfo("INTER", "Unity")); },
     {},
     MaxEvents("INTER", "Unity", false, true),
     {MaxAttribution("INTER", "Unity")},
     {MaxRevenue("Interstitial", "Unity")}},
    {"MediationRewarded",
     true,
     [](AnalyticsManager& a) { a.RevReport_Max("x", MaxInfo("REWARDED", "Unity")); },
     {},
     MaxEvents("REWARDED", "Unity", false, true),
     {MaxAttribution("REWARDED", "Unity")},
     {MaxRevenue("Rewarded", "Unity")}},
    {"MediationAppOpen",
     true,
     [](AnalyticsManager& a) { a.RevReport_Max("x", MaxInfo("APPOPEN", "Unity")); },
     {},
     MaxEvents("APPOPEN", "Unity", false, true),
     {MaxAttribution("APPOPEN", "Unity")},
     {MaxRevenue("Other", "Unity")}},
    {"MediationMrecCountsAsInterstitial",
     true,
     [](AnalyticsManager& a) { a.RevReport_Max("x", MaxInfo("MREC", "Unity")); },
     {},
     MaxEvents("MREC", "Unity", false, true),
     {MaxAttribution("MREC", "Unity")},
     {MaxRevenue("Interstitial", "Unity")}},
    {"MediationThroughAdMob",
     true,
     [](AnalyticsManager& a) { a.RevReport_Max("x", MaxInfo("INTER", "AdMob")); },
     {},
     MaxEvents("INTER", "AdMob", false, false),
     {MaxAttribution("INTER", "AdMob")},
     {MaxRevenue("Interstitial", "AdMob")}},
    {"MediationThroughGoogleAdManager",
     true,
     [](AnalyticsManager& a) { a.RevReport_Max("x", MaxInfo("BANNER", "Google Ad Manager Native")); },
     {},
     MaxEvents("BANNER", "Google Ad Manager Native", true, false),
     {MaxAttribution("BANNER", "Google Ad Manager Native")},
     {MaxRevenue("Banner", "Google Ad Manager Native")}},
    {"MediationThroughGoogleAdMob",
     true,
     [](AnalyticsManager& a) { a.RevReport_Max("x", MaxInfo("REWARDED", "Google AdMob")); },
     {},
     MaxEvents("REWARDED", "Google AdMob", false, false),
     {MaxAttribution("REWARDED", "Google AdMob")},
     {MaxRevenue("Rewarded", "Google AdMob")}},
    // Only the exact name is suppressed.
    {"MediationThroughLowerCaseAdmob",
     true,
     [](AnalyticsManager& a) { a.RevReport_Max("x", MaxInfo("INTER", "admob")); },
     {},
     MaxEvents("INTER", "admob", false, true),
     {MaxAttribution("INTER", "admob")},
     {MaxRevenue("Interstitial", "admob")}},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WireCase. A failing case then prints its name; without it the struct would be dumped as raw
// bytes.
void PrintTo(const WireCase& c, std::ostream* out) { *out << c.name; }

// WithParamInterface is added beside CleanProcess, so the same fixture serves the table-driven
// test and the plain TEST_F ones further down. GetParam has a value only in the former and aborts
// the run if a TEST_F calls it.
class WireFormat : public Zorvik::Brikolt::Testing::CleanProcess, public ::testing::WithParamInterface<WireCase> {};

}  // namespace

// The rig is brought to the wanted state first and then marked, so that only the calls made by the
// report itself are compared.
TEST_P(WireFormat, EachServiceReceivesExactlyTheseCalls) {
    const WireCase& c = GetParam();
    // Stored before the report because the revenue event takes its name from this number: 7 gives
    // Level7Rev. With nothing stored the tag would be Level0Rev, as the next test shows.
    Engine::Prefs::SetInt(Zorvik::Brikolt::PrefsHandler::CurrentLevelNumberForAd, 7);
    // Passing no back-end settings is what keeps the rig from becoming ready; default settings are
    // enough for it to come up.
    AnalyticsRig rig(/*showLogs=*/false,
                     c.ready ? std::optional(Zorvik::Brikolt::Services::BackendSettings{}) : std::nullopt);
    if (c.ready) {
        // An assertion rather than an expectation: if the back end never came up, the comparisons
        // below would only report misleading differences.
        ASSERT_TRUE(rig.BecomeReady());
    } else {
        // A few frames give start-up the chance to run, so the check that follows shows a back end
        // that stays down and not one that has merely had no time yet.
        rig.Runtime().RunFrames(3);
        ASSERT_FALSE(FirebaseManager::IsFirebaseInitialized());
    }
    // Start-up makes calls of its own, such as initialisation, which the table does not list.
    // Marking has to come after readiness and before the report.
    rig.Mark();
    c.report(*rig.reporter.Get());
    // Each list is compared whole, so a missing, additional or reordered call fails. Expectations
    // are used so that one run shows the differences for all four services.
    EXPECT_EQ(rig.Received("progression"), c.progression);
    EXPECT_EQ(rig.Received("events"), c.events);
    EXPECT_EQ(rig.Received("attribution"), c.attribution);
    EXPECT_EQ(rig.Received("revenue"), c.revenue);
}

// The third argument names each case after its row, giving tests such as
// Reports/WireFormat.EachServiceReceivesExactlyTheseCalls/LevelStarted. GoogleTest accepts only
// unique names made of letters, digits and underscores here.
INSTANTIATE_TEST_SUITE_P(Reports, WireFormat, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<WireCase>& info) { return std::string(info.param.name); });

// Deliberately stores no level and relies on the fixture to start without one left over from
// another test.
TEST_F(WireFormat, TheLevelTagIsLevel0WhenNoLevelWasStoredForAds) {
    AnalyticsRig rig(false, Zorvik::Brikolt::Services::BackendSettings{});
    ASSERT_TRUE(rig.BecomeReady());
    rig.Mark();
    // A rewarded ad is used because a primary banner would produce no level-tagged event to look
    // at.
    rig.reporter->RevReport_Admob(kAdmobValue, Format::Rewarded, "admob-unit");
    // Stops the test before the index below could run past the end. The first event is
    // paid_ad_impression and the second carries the level tag.
    ASSERT_EQ(rig.Received("events").size(), 2u);
    EXPECT_EQ(rig.Received("events")[1], EventWith("Level0Rev", AdmobParameters("Admob_Rewarded")));
}

// The table compares each service on its own and so cannot see how calls to different services
// interleave. Here the calls of all services are merged by their sequence numbers.
TEST_F(WireFormat, ACallReachesTheServicesInTheOrderTheReportMakesThem) {
    AnalyticsRig rig(false);
    rig.Mark();
    rig.reporter->SendShowingInterAdmobEvent();
    // progression ad event, E, "ad_inter", then the custom event: four numbers in a row.
    std::vector<std::pair<std::uint64_t, std::string>> order;
    for (const char* service : AnalyticsRig::kServices) {
        for (const auto& call : Zorvik::Brikolt::Services::ReadOutbox(rig.File(service)).calls) {
            // The files are read directly and in full, so the mark does not hide the start-up
            // calls and they are dropped by kind.
            if (call["kind"] != "initialize") order.emplace_back(call["seq"].get<std::uint64_t>(), service);
        }
    }
    // Pairs sort by sequence number first, which puts the calls in the order they were made
    // whatever the order of the files.
    std::sort(order.begin(), order.end());
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order[0].second, "progression");
    EXPECT_EQ(order[1].second, "events");
    EXPECT_EQ(order[2].second, "events");
    EXPECT_EQ(order[3].second, "revenue");
    // Four increasing numbers whose last is the first plus three have no gap between them, for
    // example 5, 6, 7, 8. Nothing else was recorded in the middle of the report.
    EXPECT_EQ(order[3].first, order[0].first + 3);
}
