/*
 * Drives the ad façade through countdowns, taps and level starts, and reads the outcome from the
 * commands the fake providers recorded, the captured log and the analytics events. Game time
 * advances as frames are run, so the timing checks sit just before and just after a limit. A test
 * sets the fakes' ready flags, calls the façade and compares whole command lists, so an extra
 * request fails as surely as a missing one. The provider slots and the reward type outlive a
 * runtime, which is why the fixture fills the slots for each test and clears them afterwards.
 */
#include <gtest/gtest.h>

#include "ads/ad_providers.h"
#include "ads/ads_caller.h"
#include "ads/callbacks.h"
#include "vocabulary/event_manager.h"
#include "vocabulary/game_manager.h"
#include "vocabulary/prefs_handler.h"
#include "vocabulary/variables.h"
#include "tests/ads/fake_providers.h"
#include "tests/analytics/analytics_rig.h"

using Zorvik::Brikolt::PrefsHandler;
using Zorvik::Brikolt::Variables;
using Zorvik::Brikolt::Testing::AnalyticsRig;
using Zorvik::Brikolt::Testing::FakeMediation;
using Zorvik::Brikolt::Testing::FakeMemoryGuard;
using Zorvik::Brikolt::Testing::FakePrimary;
using Commands = std::vector<std::string>;

namespace {

// Converts seconds to frames; the limits below hold only while the runtime advances 1/60 s per
// frame.
constexpr int kFramesPerSecond = 60;

// A boot scene: the reporter over scratch outboxes, the façade with its panel, the reward
// callbacks, and fake providers in both slots (each test says what they have).
class AdFacade : public Zorvik::Brikolt::Testing::CleanProcess {
protected:
    void SetUp() override {
        CleanProcess::SetUp();
        rig.emplace(/*showLogs=*/true);
        Engine::Runtime& runtime = rig->Runtime();
        Engine::ObjectRef object = runtime.CreateObject("AdsCaller");
        panel = runtime.CreateObject("NoAdPanel", object);
        // Panel and indicator start hidden, so a test that finds one active knows the façade
        // switched it on.
        panel->SetActive(false);
        indicator = runtime.CreateObject("AdsUI", object);
        indicator->SetActive(false);
        auto& caller = object->AddComponent<AdsCaller>();
        caller.noAdPanel = panel;
        caller.adsUI = indicator;
        runtime.CreateObject("Callbacks")->AddComponent<Callbacks>();
        Engine::ObjectRef providers = runtime.CreateObject("Providers");
        mediation = &providers->AddComponent<FakeMediation>();
        primary = &providers->AddComponent<FakePrimary>();
        // Filled before the first frame, so the façade finds both slots occupied from its first
        // run on.
        AdProviders::Mediation.Fill(*mediation.Get());
        AdProviders::Primary.Fill(*primary.Get());
        runtime.RunFrame();  // first runs: the façade becomes Instance
        // Ads() dereferences Instance unchecked. A fatal failure in SetUp makes GoogleTest skip
        // the test body, so no test gets that far without a façade.
        ASSERT_TRUE(AdsCaller::Instance);
    }
    void TearDown() override {
        // The slots are emptied while the runtime that owns the fakes still exists; the rig goes
        // after them and the base class cleans up last, the reverse of SetUp.
        AdProviders::Mediation.Clear();
        AdProviders::Primary.Clear();
        AdProviders::MemoryGuard.Clear();
        Variables::rewardType = Variables::ObjectType::None;
        rig.reset();
        CleanProcess::TearDown();
    }

    AdsCaller& Ads() { return *AdsCaller::Instance.Get(); }
    // The cast drops a part frame: 0.5 s is 30 frames. Callers therefore add a margin of several
    // frames, such as 30.05 for a limit of 30.
    void RunSeconds(double seconds) { rig->Runtime().RunFrames(static_cast<int>(seconds * kFramesPerSecond)); }
    // Whether the timer is due, asked the way the result panel asks.
    bool Due() { return Ads().IsTimerAdReady(); }
    // Matches on the raw JSON text and returns whole lines, so a test can compare the complete
    // event. It reads what the rig has received, counted from the last Mark when there was one.
    Commands FailedShows() {
        Commands names;
        for (const std::string& line : rig->Received("events")) {
            if (line.find("FailedShow") != std::string::npos) names.push_back(line);
        }
        return names;
    }

    // Optional so that the rig can be built after CleanProcess::SetUp and destroyed before
    // CleanProcess::TearDown.
    std::optional<AnalyticsRig> rig;
    Engine::ObjectRef panel;
    Engine::ObjectRef indicator;
    Engine::Ref<FakeMediation> mediation;
    Engine::Ref<FakePrimary> primary;
};

}  // namespace

TEST_F(AdFacade, TheFirstCountdownEverIsSixtySecondsAndLaterOnesThirty) {
    mediation->interstitialReady = true;
    Engine::Log::Capture log;
    Ads().StartAdTimer();  // first level start of the installation
    EXPECT_EQ(log.Lines(), Commands{"First Ad timer: 60"});
    // The preference is already set when the countdown starts, before an ad has been shown, so it
    // records that a first countdown began.
    EXPECT_TRUE(PrefsHandler::GetBool(PrefsHandler::FirstAdWatched));

    // 3599 frames are one short of 60 s and two more make 3601, so the limit is pinned to within a
    // frame on each side.
    rig->Runtime().RunFrames(60 * kFramesPerSecond - 1);
    EXPECT_FALSE(Due());
    rig->Runtime().RunFrames(2);
    EXPECT_TRUE(Due());

    // Showing the ad starts the next countdown by itself: StartAdTimer is not called again, yet
    // the timer falls due after another 30 s.
    Ads().ShowTimerAd();  // the result panel shows the due ad
    EXPECT_EQ(mediation->commands, Commands{"ShowInterstitial"});
    EXPECT_FALSE(Due());
    rig->Runtime().RunFrames(30 * kFramesPerSecond - 1);
    EXPECT_FALSE(Due());
    rig->Runtime().RunFrames(2);
    EXPECT_TRUE(Due());
    EXPECT_EQ(log.Lines().size(), 1u) << "the first-countdown line is written once per installation";
}

TEST_F(AdFacade, AfterARestartTheFirstCountdownIsTheShortOne) {
    PrefsHandler::SetBool(PrefsHandler::FirstAdWatched, true);  // an earlier run started one
    mediation->interstitialReady = true;
    Engine::Log::Capture log;
    Ads().StartAdTimer();
    // The log line belongs to the long first countdown, so its absence shows that the short one
    // was chosen.
    EXPECT_TRUE(log.Lines().empty());
    RunSeconds(30.05);
    EXPECT_TRUE(Due());
}

TEST_F(AdFacade, TheIntervalsComeFromTheGameManager) {
    // The fixture has no GameManager, so the other timer tests run on the façade's own 60 and 30
    // s. Adding one here replaces both values.
    auto& game = rig->Runtime().CreateObject("GameManager")->AddComponent<Zorvik::Brikolt::GameManager>();
    game.firstAdTime = 12.5f;
    game.adTimer = 4.0f;
    mediation->interstitialReady = true;
    Engine::Log::Capture log;
    Ads().StartAdTimer();
    EXPECT_EQ(log.Lines(), Commands{"First Ad timer: 12.5"});
    // The checks fall at 12.4 s and 12.55 s, either side of 12.5; after the show they fall at 3.9
    // s and 4.05 s, either side of 4.
    RunSeconds(12.4);
    EXPECT_FALSE(Due());
    RunSeconds(0.15);
    ASSERT_TRUE(Due());
    Ads().ShowTimerAd();
    RunSeconds(3.9);
    EXPECT_FALSE(Due());
    RunSeconds(0.15);
    EXPECT_TRUE(Due());
}

TEST_F(AdFacade, ALevelStartNeitherRestartsARunningCountdownNorUndoesADueAd) {
    mediation->interstitialReady = true;
    Ads().StartAdTimer();
    RunSeconds(40);
    Ads().StartAdTimer();  // next level start while counting
    // 40 s and 20.05 s make 60.05 s from the first start. Had the second start begun the countdown
    // again, only 20.05 s would have passed.
    RunSeconds(20.05);
    ASSERT_TRUE(Due()) << "the countdown went on from where it was";

    Ads().StartAdTimer();  // next level start while due: due and armed
    EXPECT_TRUE(Due());
    // Longer than either interval, so a countdown started by mistake would have had time to run
    // out and show itself as a second due ad or a lost one.
    RunSeconds(100);
    EXPECT_TRUE(Due());
    Ads().ShowTimerAd();
    EXPECT_EQ(mediation->commands, Commands{"ShowInterstitial"});
    EXPECT_FALSE(Due());
    RunSeconds(30.05);
    EXPECT_TRUE(Due());
}

TEST_F(AdFacade, ALevelStartOnTheBusStartsTheCountdownAndTheBannerOnce) {
    mediation->interstitialReady = true;
    // A copy is enabled until its first run removes it; it must not answer the level start too.
    rig->Runtime().CreateObject("AdsCaller copy")->AddComponent<AdsCaller>();
    // Opened after both façades exist and before a frame has run, so a second answer from the copy
    // would add a second log line or banner command.
    Engine::Log::Capture log;
    Zorvik::Brikolt::EventManager::InvokeLevelStart();
    EXPECT_EQ(log.Lines(), Commands{"First Ad timer: 60"});
    // The fake reports no banner ready, so the level start asks for initialisation instead of
    // ShowBanner.
    EXPECT_EQ(mediation->commands, Commands{"InitializeBannerAds"});
    RunSeconds(60.05);
    EXPECT_TRUE(Due());
}

TEST_F(AdFacade, ADueAdWithNothingToShowStaysDueAndKeepsALoadOnTheWay) {
    Ads().StartAdTimer();
    RunSeconds(60.05);
    // Taken before Due(), so queries made by the readiness check and by ShowTimerAd both count
    // towards the increase.
    const int queries = primary->interstitialQueries;
    // The countdown has run out, but being due also needs an interstitial that can be shown.
    EXPECT_FALSE(Due());
    Ads().ShowTimerAd();
    EXPECT_TRUE(mediation->commands.empty());
    EXPECT_TRUE(primary->commands.empty());
    EXPECT_GT(primary->interstitialQueries, queries) << "asking the primary provider starts its load";
    primary->interstitialReady = true;  // the load came in
    // No frame runs between the load and this check, so the elapsed countdown must have been kept
    // through the failed attempt.
    EXPECT_TRUE(Due());
    Ads().ShowTimerAd();
    EXPECT_EQ(primary->commands, Commands{"ShowInterstitial"});
}

TEST_F(AdFacade, InterstitialsComeFromMediationFirstAndElseFromThePrimaryProviderReadyOrNot) {
    // Nothing is ready in either slot, and the primary provider still gets the command.
    // ShowTimerAd differs: it sends none when no ad is available.
    Ads().ShowInterstitialAd();
    EXPECT_EQ(primary->commands, Commands{"ShowInterstitial"}) << "the primary provider reports a failed show itself";
    mediation->interstitialReady = true;
    Ads().ShowInterstitialAd();
    EXPECT_EQ(mediation->commands, Commands{"ShowInterstitial"});
    EXPECT_EQ(primary->commands.size(), 1u);
}

TEST_F(AdFacade, TwoTapsWithinThreeTenthsOfASecondGiveOneRequest) {
    mediation->rewardedReady = true;
    Engine::Log::Capture log;
    Ads().ShowRewardedAd([](bool) {});
    rig->Runtime().RunFrames(10);  // 0.17 s
    Ads().ShowRewardedAd([](bool) {});
    EXPECT_EQ(mediation->commands, Commands{"ShowRewardedAd"});
    // The dropped tap is logged as well, so the log counts taps while the command list counts
    // accepted requests.
    EXPECT_EQ(log.Lines(), (Commands{"Show Rewarded ad", "Show Rewarded ad"}));
    rig->Runtime().RunFrames(9);  // 0.32 s after the first tap
    // This tap comes 19 frames after the first but only 9 frames, 0.15 s, after the dropped one.
    // It is accepted, so the wait runs from the last accepted tap and a dropped tap does not
    // extend it.
    Ads().ShowRewardedAd([](bool) {});
    EXPECT_EQ(mediation->commands, (Commands{"ShowRewardedAd", "ShowRewardedAd"}));
}

TEST_F(AdFacade, RewardedVideosComeFromMediationFirstThenThePrimaryProvider) {
    primary->rewardedReady = true;
    mediation->rewardedReady = true;
    Ads().ShowRewardedAd([](bool) {});
    EXPECT_EQ(mediation->commands, Commands{"ShowRewardedAd"});
    EXPECT_TRUE(primary->commands.empty());
    mediation->rewardedReady = false;
    // Outlasts the 0.3 s tap limit; otherwise the next request would be dropped before a provider
    // was chosen.
    RunSeconds(0.5);
    Ads().ShowRewardedAd([](bool) {});
    EXPECT_EQ(primary->commands, Commands{"ShowRewardedAd"});
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_TRUE(FailedShows().empty());
}

TEST_F(AdFacade, WithEmptySlotsARewardedRequestOpensTheNoVideoPanelAndReportsOnce) {
    AdProviders::Mediation.Clear();
    AdProviders::Primary.Clear();
    // Starts the event count afresh, so the exact comparison below sees only what this request
    // reports.
    rig->Mark();
    bool called = false;
    Ads().ShowRewardedAd([&](bool) { called = true; });
    Ads().ShowRewardedAd([&](bool) { called = true; });  // a second tap, dropped
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(FailedShows(), Commands{R"({"kind":"logEvent","name":"FailedShow_RewardedVideo"})"});
    // With no video to play the callback is not called at all, not even with false, so a caller
    // can't wait on it to learn of the failure.
    EXPECT_FALSE(called);
    EXPECT_FALSE(Ads().IsRewardedAdAvailable());
    EXPECT_FALSE(Ads().IsInterstitialAdAvailable());

    panel->SetActive(false);  // its own control closes it
    RunSeconds(0.5);
    Ads().ShowRewardedAd([&](bool) { called = true; });
    EXPECT_TRUE(panel->ActiveSelf());
    // Three requests were made, but the second fell within the tap limit, which leaves two
    // failures.
    EXPECT_EQ(FailedShows().size(), 2u) << "one failure per accepted request";
}

TEST_F(AdFacade, AProviderThatIsGoneLeavesItsSlotEmpty) {
    mediation->rewardedReady = true;
    rig->Runtime().Destroy(mediation->ObjectHandle());
    // The slot is checked after a frame has carried out the destruction. Nobody calls Clear, so
    // the slot itself must notice that its provider is gone.
    rig->Runtime().RunFrame();
    EXPECT_FALSE(AdProviders::Mediation.IsFilled());
    Ads().ShowRewardedAd([](bool) {});
    EXPECT_TRUE(panel->ActiveSelf());
}

TEST_F(AdFacade, APaidOutVideoRestartsAFullIntervalAndReportsTheReward) {
    PrefsHandler::SetBool(PrefsHandler::FirstAdWatched, true);
    mediation->interstitialReady = true;
    mediation->rewardedReady = true;
    Ads().StartAdTimer();
    RunSeconds(30.05);
    ASSERT_TRUE(Due());

    Variables::rewardType = Variables::ObjectType::SkipLevel;
    rig->Mark();
    int rewards = 0;
    // Adds 1 for an earned reward and 100 for an unearned one, so a total of exactly 1 means a
    // single call with true; two good calls would give 2.
    Ads().ShowRewardedAd([&](bool earned) { rewards += earned ? 1 : 100; });
    // The provider pays out: the callback first, then the façade's reward delivery.
    mediation->callback(true);
    // The fake only keeps the callback, so the test plays both steps of the payout itself. The
    // event's suffix is the reward type set above.
    Callbacks::GiveReward();
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(rig->Received("events"), Commands{R"({"kind":"logEvent","name":"RewardReceived_SkipLevel"})"});

    // The timer was due before the video, so this shows that the payout took the due ad back.
    EXPECT_FALSE(Due());
    RunSeconds(29.9);
    EXPECT_FALSE(Due()) << "no interstitial sooner than one full interval after a reward";
    RunSeconds(0.15);
    EXPECT_TRUE(Due());
}

TEST_F(AdFacade, ResetStartsAFullNewInterval) {
    PrefsHandler::SetBool(PrefsHandler::FirstAdWatched, true);
    mediation->interstitialReady = true;
    Ads().StartAdTimer();
    RunSeconds(20);
    Ads().ResetAdTimer();
    // 40 s have now passed since the start but only 20 since the reset. Without the reset the ad
    // would have been due at 30 s.
    RunSeconds(20);
    EXPECT_FALSE(Due());
    RunSeconds(10.05);
    EXPECT_TRUE(Due());
}

TEST_F(AdFacade, BannersAndTheMediumRectangle) {
    // ShowBanner asks for initialisation while no banner is ready and shows the banner once one
    // is, so the two calls leave different commands.
    Ads().ShowBanner();
    mediation->bannerReady = true;
    Ads().ShowBanner();
    Ads().ShowRectBanner();
    Ads().DestroyRectBanner();
    EXPECT_EQ(mediation->commands, (Commands{"InitializeBannerAds", "ShowBanner", "ShowMREC", "HideMREC"}));

    // Only one banner at a time: the play banner goes first, and hiding the rectangle does not bring it back.
    auto& game = rig->Runtime().CreateObject("GameManager")->AddComponent<Zorvik::Brikolt::GameManager>();
    game.isToShowSingleBanner = true;
    // Drops the earlier commands, so the list below holds only what the single-banner setting
    // causes.
    mediation->commands.clear();
    Ads().ShowRectBanner();
    Ads().DestroyRectBanner();
    EXPECT_EQ(mediation->commands, (Commands{"HideBanner", "ShowMREC", "HideMREC"}));
}

TEST_F(AdFacade, TheAdIndicatorFollowsAvailabilityUnlessMemoryIsCritical) {
    Ads().ShowAdUI();
    EXPECT_FALSE(indicator->ActiveSelf());
    mediation->interstitialReady = true;
    Ads().ShowAdUI();
    EXPECT_TRUE(indicator->ActiveSelf());

    auto& guard = rig->Runtime().CreateObject("MemoryGuard")->AddComponent<FakeMemoryGuard>();
    AdProviders::MemoryGuard.Fill(guard);
    guard.critical = true;
    // Availability is withdrawn as well, so an indicator that still followed it would be switched
    // off; staying on shows that critical memory stops the update.
    mediation->interstitialReady = false;
    Ads().ShowAdUI();
    EXPECT_TRUE(indicator->ActiveSelf()) << "left as it was";
    EXPECT_EQ(guard.checks, 1) << "memory is measured afresh each time";
}

TEST_F(AdFacade, OneFacadeSurvivesSceneLoadsAndALaterCopyRemovesItself) {
    Engine::Runtime& runtime = rig->Runtime();
    Engine::Ref<AdsCaller> first = AdsCaller::Instance;
    EXPECT_TRUE(runtime.IsPersistent(first->Object()));
    Engine::ObjectRef copy = runtime.CreateObject("AdsCaller copy");
    copy->AddComponent<AdsCaller>();
    runtime.RunFrame();
    EXPECT_FALSE(copy.IsAlive());
    // Comparing with the reference taken at the start shows that the copy did not take over
    // Instance before it removed itself.
    EXPECT_EQ(AdsCaller::Instance, first);

    // The new scene builds nothing, so whatever is alive after the load was carried over and not
    // created again.
    runtime.Scenes().Register("Game", [](Engine::Runtime&) {});
    runtime.Scenes().LoadScene("Game");
    runtime.RunFrames(2);
    EXPECT_TRUE(first.IsAlive());
    EXPECT_TRUE(panel.IsAlive()) << "the panel lives under the façade";
    EXPECT_TRUE(runtime.FindObject("Callbacks").IsAlive());
}
