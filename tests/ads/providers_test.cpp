/*
 * Boots the ad objects over a scripted ad network and checks what follows from load outcomes,
 * failed loads, shown videos and low memory. A test scripts its ad units before Boot, lets frames
 * or seconds pass, shows an ad through AdsCaller, and compares log lines, event names and load
 * times. The mediation provider is asked before the primary one, so a test that wants the primary
 * leaves mediation without an ad. The later tests skip the network and feed fixed figures to a
 * MemoryAdvisor to pin its limits.
 */
#include <gtest/gtest.h>

#include "ads/providers/check_memory_state.h"
#include "tests/ads/provider_rig.h"

using namespace Zorvik::Brikolt::Testing;
using Zorvik::Brikolt::Variables;
using Zorvik::Brikolt::Services::LoadOutcome;
using Names = std::vector<std::string>;

namespace {

struct LoadCase {
    // Given to both interstitial units, so neither provider can make up for the other.
    LoadOutcome outcome;
    const char* primaryLine;    // what the primary provider says when its interstitial load ends
    const char* mediationLine;  // what the mediation provider says
};

class Providers : public ProviderScene, public ::testing::WithParamInterface<LoadCase> {};

// Turns the case into the last part of the test's name. The array is indexed by the enum's number,
// so its order must follow LoadOutcome's declaration, and a new outcome needs a name here as well.
std::string OutcomeName(const ::testing::TestParamInfo<LoadCase>& info) {
    static const char* const names[] = {"Fill", "NoFill", "Error", "Timeout", "Empty"};
    return names[static_cast<int>(info.param.outcome)];
}

}  // namespace

// Each outcome of the network against what both providers say, and what a show then reports.
TEST_P(Providers, AnInterstitialLoadOutcomeGivesThePartsLinesAndReports) {
    const LoadCase& c = GetParam();
    Zorvik::Brikolt::Services::NetworkSettings settings = QuickNetwork();
    settings.units[kPrimaryInterstitial] = Script({c.outcome});
    settings.units[kMediationInterstitial] = Script({c.outcome});
    Boot(settings);
    Seconds(9);  // past a timeout's answer
    EXPECT_TRUE(Logged("Admob Initialize Successfully"));
    EXPECT_TRUE(Logged("MAX SDK Initialized"));
    EXPECT_TRUE(Logged(c.primaryLine)) << c.primaryLine;
    EXPECT_TRUE(Logged(c.mediationLine)) << c.mediationLine;

    // The event lists below are compared whole, so whatever boot and loading reported has to lie
    // before this mark.
    rig->Mark();
    AdsCaller::Instance->ShowInterstitialAd();
    Frames(2);
    if (c.outcome == LoadOutcome::Fill) {
        // The mediation provider is asked first and has one.
        EXPECT_EQ(EventNames(), (Names{"Show_AppLovinInterstitial", "ad_inter"}));
        EXPECT_TRUE(network->Showing());
    } else {
        EXPECT_EQ(EventNames(), (Names{"FailedShow_Interstitial"}));
        EXPECT_TRUE(Logged("Interstitial Failed"));
        EXPECT_FALSE(network->Showing());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, Providers,
    ::testing::Values(LoadCase{LoadOutcome::Fill, "Interstitial ad loaded.", "Interstitial loaded"},
                      LoadCase{LoadOutcome::NoFill, "Interstitial ad failed to load with error: No fill.",
                               "Interstitial failed to load with error code: No fill."},
                      LoadCase{LoadOutcome::Error, "Interstitial ad failed to load with error: Scripted failure.",
                               "Interstitial failed to load with error code: Scripted failure."},
                      LoadCase{LoadOutcome::Timeout, "Interstitial ad failed to load with error: Request timed out.",
                               "Interstitial failed to load with error code: Request timed out."},
                      LoadCase{LoadOutcome::Empty, "Interstitial ad failed to load.",
                               "Interstitial failed to load with error code: No ad in the answer."}),
    OutcomeName);

TEST_F(ProviderScene, FailedMediationLoadsBackOffTwoFourEightThenResetAndStopGrowingAtAMinute) {
    Zorvik::Brikolt::Services::NetworkSettings settings = QuickNetwork();
    // Traced: the first load fails, the tries after 2 s and 4 s fail too, and the one after 8 s
    // more fills. That takes 14 s of the 20 s run below. The fifth entry is kept for the reload
    // after the show.
    settings.units[kMediationInterstitial] =
        Script({LoadOutcome::Error, LoadOutcome::Error, LoadOutcome::Error, LoadOutcome::Fill, LoadOutcome::Error});
    Boot(settings);
    Seconds(20);
    std::vector<double> t = LoadTimes(kMediationInterstitial);
    ASSERT_GE(t.size(), 4u);
    EXPECT_NEAR(t[1] - t[0], 2.0, 0.05);
    EXPECT_NEAR(t[2] - t[1], 4.0, 0.05);
    EXPECT_NEAR(t[3] - t[2], 8.0, 0.05);
    EXPECT_EQ(AdsManager::Instance->InterstitialRetryAttempt(), 0) << "a fill resets the count";

    // Show it; the reload after the close fails and waits 2 s again, not 16.
    AdsCaller::Instance->ShowInterstitialAd();
    Frames(2);
    network->CloseShowing();
    // Long enough for the 2 s retry, too short for another wait of 4 s after it. That makes the
    // count exactly six: four loads up to the fill, the reload at the close, and its retry. Had
    // the attempt count not been reset, the retry would still be waiting and the count would be
    // five.
    Seconds(3);
    t = LoadTimes(kMediationInterstitial);
    ASSERT_EQ(t.size(), 6u);
    EXPECT_NEAR(t[5] - t[4], 2.0, 0.05);

    // Doubling from 2 s reaches 64 on the sixth attempt, where the wait stays; attempt 30 gives
    // the same 64 rather than two to the thirtieth power.
    EXPECT_EQ(AdsManager::RetryDelay(6), 64.0);
    EXPECT_EQ(AdsManager::RetryDelay(30), 64.0) << "a long outage does not push the next try out for ever";
}

namespace {

// A rewarded video from the mediation provider (asked first), driven to one of its ends.
struct RewardCase {
    const char* name;
    bool showFails;
    bool finish;
    // Expected sum of what the callback adds up in the test: 1 for one reward, 0 for no call at
    // all.
    int rewards;
    Names events;
};

class RewardPaths : public ProviderScene, public ::testing::WithParamInterface<RewardCase> {};

}  // namespace

TEST_P(RewardPaths, TheCallbackIsPaidOnlyForAVideoRunToItsEnd) {
    const RewardCase& c = GetParam();
    Zorvik::Brikolt::Services::NetworkSettings settings = QuickNetwork();
    Zorvik::Brikolt::Services::AdUnitScript rewarded = Script({LoadOutcome::Fill});
    if (c.showFails) rewarded.showError = Zorvik::Brikolt::Services::AdError{9, "Scripted show failure."};
    settings.units[kMediationRewarded] = rewarded;
    Boot(settings);
    Frames(5);
    rig->Mark();  // the analytics back end is not ready here: paid events reach the revenue services only
    const int loadsBefore = static_cast<int>(LoadTimes(kMediationRewarded).size());

    int paid = 0;
    Variables::rewardType = Variables::ObjectType::SkipLevel;
    // A callback with false adds 100, so an expected 0 proves that the callback was not called at
    // all, and an expected 1 that it was called once with true.
    AdsCaller::Instance->ShowRewardedAd([&](bool earned) { paid += earned ? 1 : 100; });
    Frames(2);
    // ShowFailed takes the finishing branch too: ending a video that was refused must still pay
    // nothing.
    if (c.finish)
        network->FinishShowing();
    else
        network->CloseShowing();
    Frames(3);
    EXPECT_EQ(paid, c.rewards);
    EXPECT_EQ(EventNames(), c.events);
    EXPECT_EQ(static_cast<int>(LoadTimes(kMediationRewarded).size()), loadsBefore + 1) << "one new load after the show";
    EXPECT_EQ(Logged("Rewarded ad received reward"), c.rewards == 1);
    if (c.showFails) {
        EXPECT_TRUE(Logged("Rewarded ad failed to display with error code: Scripted show failure."));
    }
}

// The show event is expected even when the show fails, so it counts requests to show rather than
// videos seen.
INSTANTIATE_TEST_SUITE_P(
    Ends, RewardPaths,
    ::testing::Values(
        RewardCase{"Finished", false, true, 1, {"Show_AppLovinRewardedVideo", "RewardReceived_SkipLevel"}},
        RewardCase{"ClosedEarly", false, false, 0, {"Show_AppLovinRewardedVideo"}},
        RewardCase{"ShowFailed", true, true, 0, {"Show_AppLovinRewardedVideo"}}),
    [](const auto& info) { return std::string(info.param.name); });

// With mediation kept empty the request falls through to the primary provider, whose event and log
// names differ.
TEST_F(ProviderScene, ThePrimaryRewardedVideoPaysOnceAndReloadsAfterItsClose) {
    Zorvik::Brikolt::Services::NetworkSettings settings = QuickNetwork();
    settings.units[kMediationRewarded] = Script({LoadOutcome::NoFill}, 1000);  // never there
    Boot(settings);
    Frames(5);
    rig->Mark();
    int paid = 0;
    Variables::rewardType = Variables::ObjectType::Hint;
    AdsCaller::Instance->ShowRewardedAd([&](bool earned) { paid += earned; });
    Frames(2);
    ASSERT_TRUE(network->Showing());
    // The flag is set for a rewarded video as well, despite its name.
    EXPECT_TRUE(AppOpenAdCaller::IsInterstitialAdPresent);
    Seconds(network->Showing()->durationSeconds + 0.1);  // the video runs to its end on its own
    network->CloseShowing();
    Frames(3);
    EXPECT_EQ(paid, 1);
    EXPECT_TRUE(Logged("Admob ShowRewardedAd:True"));
    EXPECT_TRUE(Logged("Rewarded ad closed."));
    const Names names = EventNames();
    // Just the first name and the presence of the reward are checked, so other events may come
    // between them.
    EXPECT_EQ(names.front(), "Show_AdmobRewardedVideo");
    EXPECT_NE(std::find(names.begin(), names.end(), "RewardReceived_Hint"), names.end());
    EXPECT_EQ(LoadTimes(kPrimaryRewarded).size(), 2u);
}

TEST_F(ProviderScene, CriticalMemoryAtStartLoadsNothingUntilTheFacadeAsks) {
    Zorvik::Brikolt::Services::MemoryFigures low = RoomyPhone();
    // One MiB under the 400 MiB limit, so the state is Critical by its RAM alone.
    low.availableRam = 399LL * 1048576;
    Boot(QuickNetwork(), low);
    Seconds(5);
    EXPECT_TRUE(Logged("Admob Initialize Successfully"));
    EXPECT_FALSE(Logged("MAX SDK Initialized"));
    EXPECT_FALSE(Logged("Initializing AppOpen...")) << "no app-open component under Critical memory";
    EXPECT_EQ(Count("AdLoadRequested"), 0);
    // The question itself has an effect: it answers no but sends the first load request, which is
    // why the count above must be taken before it.
    EXPECT_FALSE(AdsCaller::Instance->IsInterstitialAdAvailable());
    EXPECT_EQ(LoadTimes(kPrimaryInterstitial).size(), 1u) << "the question starts the primary load";
}

namespace {

struct MemoryCase {
    const char* name;
    int apiLevel;
    std::int64_t availableMiB;
    double heapFree;  // fraction of the heap limit left
    MemoryAdvisor::MemoryState state;
};

class MemoryClasses : public ::testing::TestWithParam<MemoryCase> {};

}  // namespace

TEST_P(MemoryClasses, FiguresAreClassifiedByThePartsThresholds) {
    const MemoryCase& c = GetParam();
    constexpr std::int64_t MiB = 1048576;
    auto memory = std::make_shared<FixedMemory>();
    // The heap limit is 100 MiB and the used heap follows from the free share: 0.29 free gives 71
    // MiB used. With so small a limit the free heap stays below the available RAM in all the
    // cases, so the comparison tested by MemoryAdvisorHeadroom never decides here.
    memory->figures = {c.apiLevel, 100 * MiB,  static_cast<std::int64_t>(100 * MiB * (1 - c.heapFree)),
                       0,          4096 * MiB, c.availableMiB * MiB};
    Engine::Runtime runtime;
    auto& advisor = runtime.CreateObject("MemoryAdvisor")->AddComponent<MemoryAdvisor>();
    advisor.figures = memory;
    std::vector<std::pair<MemoryAdvisor::MemoryState, std::int64_t>> heard;
    const int id = MemoryAdvisor::AddOnMemoryStateChanged([&](auto s, std::int64_t ram) { heard.push_back({s, ram}); });
    advisor.calculateForAndroid();
    // Registration is static and the lambda holds a reference to the local vector, so it must be
    // removed before the test returns.
    MemoryAdvisor::RemoveOnMemoryStateChanged(id);
    EXPECT_EQ(advisor.memoryState, c.state) << NameOf(advisor.memoryState);
    EXPECT_EQ(heard.size(), c.state == MemoryAdvisor::MemoryState::OK ? 0u : 1u) << "listeners hear changes only";
}

// Limits pinned here: 500 MiB is still OK, 499 down to 400 is ApproachingLimit, 399 is Critical;
// for the heap 0.3 is OK, 0.29 and 0.21 are ApproachingLimit, 0.19 is Critical. On API level 34
// even 10 MiB and a full heap give OK, while level 22 goes by the usual RAM limit.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, MemoryClasses,
    ::testing::Values(MemoryCase{"Plenty", 33, 2048, 0.9, MemoryAdvisor::MemoryState::OK},
                      MemoryCase{"Ram500", 33, 500, 0.9, MemoryAdvisor::MemoryState::OK},
                      MemoryCase{"Ram499", 33, 499, 0.9, MemoryAdvisor::MemoryState::ApproachingLimit},
                      MemoryCase{"Ram450", 33, 450, 0.9, MemoryAdvisor::MemoryState::ApproachingLimit},
                      MemoryCase{"Ram400", 33, 400, 0.9, MemoryAdvisor::MemoryState::ApproachingLimit},
                      MemoryCase{"Ram399", 33, 399, 0.9, MemoryAdvisor::MemoryState::Critical},
                      MemoryCase{"HeapExactlyPoint3", 33, 2048, 0.3, MemoryAdvisor::MemoryState::OK},
                      MemoryCase{"HeapPoint29", 33, 2048, 0.29, MemoryAdvisor::MemoryState::ApproachingLimit},
                      MemoryCase{"HeapPoint21", 33, 2048, 0.21, MemoryAdvisor::MemoryState::ApproachingLimit},
                      MemoryCase{"HeapPoint19", 33, 2048, 0.19, MemoryAdvisor::MemoryState::Critical},
                      MemoryCase{"HeadroomAboveRam", 33, 410, 0.9, MemoryAdvisor::MemoryState::ApproachingLimit},
                      MemoryCase{"UnknownOsLevel34", 34, 10, 0.0, MemoryAdvisor::MemoryState::OK},
                      MemoryCase{"OsLevel22", 22, 399, 0.9, MemoryAdvisor::MemoryState::Critical}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MemoryAdvisorHeadroom, AHeapHeadroomAboveTheAvailableRamIsCritical) {
    constexpr std::int64_t MiB = 1048576;
    auto memory = std::make_shared<FixedMemory>();
    // 600 MiB is over the 500 MiB limit and about 99 percent of the heap is free, so neither
    // threshold would object. The Critical result can come from the headroom comparison alone.
    memory->figures = {33, 1024 * MiB, 10 * MiB, 0, 4096 * MiB, 600 * MiB};  // 1014 MiB headroom > 600 MiB
    Engine::Runtime runtime;
    auto& advisor = runtime.CreateObject("MemoryAdvisor")->AddComponent<MemoryAdvisor>();
    advisor.figures = memory;
    EXPECT_EQ(advisor.GetMemoryState(true), MemoryAdvisor::MemoryState::Critical);
}
