/*
 * Checks how AnalyticsManager turns game reports into outbox records and log lines. AnalyticsRig
 * boots the reporter with its remote configuration component over a scratch folder; a test then
 * calls the reporter or raises a level event and reads back what the outboxes or the log capture
 * received. The log switch and stored settings outlive a test, which is why the fixture builds on
 * CleanProcess.
 */
#include <gtest/gtest.h>

#include "tests/analytics/analytics_rig.h"
#include "vocabulary/event_manager.h"

using Zorvik::Brikolt::Testing::AnalyticsRig;

namespace {
struct Reporter : Zorvik::Brikolt::Testing::CleanProcess {};
}  // namespace

TEST_F(Reporter, StartsTheServicesAndStaysAcrossSceneLoads) {
    AnalyticsRig rig(/*showLogs=*/true);
    ASSERT_TRUE(AnalyticsManager::Instance);
    EXPECT_EQ(rig.Received("progression"), std::vector<std::string>{R"({"kind":"initialize"})"});
    EXPECT_TRUE(rig.Runtime().IsPersistent(rig.reporter->Object()));
    EXPECT_TRUE(Engine::Log::IsEnabled());

    // The new scene is empty, so the components can survive the change only by being persistent.
    rig.Runtime().Scenes().Register("Game", [](Engine::Runtime&) {});
    rig.Runtime().Scenes().LoadScene("Game");
    rig.Runtime().RunFrames(2);
    EXPECT_TRUE(rig.reporter.IsAlive());
    EXPECT_TRUE(rig.firebase.IsAlive()) << "the back end's answers need their component";
}

TEST_F(Reporter, ALaterReporterReplacesTheEarlierOne) {
    AnalyticsRig rig(true);
    Engine::Ref<AnalyticsManager> first = AnalyticsManager::Instance;
    auto& second = rig.Runtime().CreateObject("Second")->AddComponent<AnalyticsManager>();
    EXPECT_EQ(AnalyticsManager::Instance.Get(), &second);
    // Instance moves on, but the earlier object is not destroyed.
    EXPECT_TRUE(first.IsAlive());
}

TEST_F(Reporter, TheLevelFlowsProgressionReportsReachTheLiveReporterOnce) {
    AnalyticsRig rig(true);
    // An earlier reporter still enabled must not send it a second time.
    auto& second = rig.Runtime().CreateObject("Second")->AddComponent<AnalyticsManager>();
    // Marked after the second reporter exists, so its own start records are not counted.
    rig.Mark();
    Zorvik::Brikolt::EventManager::InvokeLevelProgress(ProgressionStatus::Complete, 7);
    EXPECT_EQ(rig.Received("progression"),
              std::vector<std::string>{R"({"kind":"progressionEvent","status":"Complete","progression":"Level7"})"});
    EXPECT_EQ(rig.Received("events"), std::vector<std::string>{R"({"kind":"logEvent","name":"CompleteLevel7"})"});

    // Disabling the live reporter does not hand the work back: the first is still enabled but is
    // no longer Instance, so the outbox stays empty.
    second.SetEnabled(false);
    rig.Mark();
    Zorvik::Brikolt::EventManager::InvokeLevelProgress(ProgressionStatus::Fail, 7);
    EXPECT_TRUE(rig.Received("progression").empty()) << "a disabled reporter hears nothing";
}

TEST_F(Reporter, WithTheSwitchOffNoLineOfTheGameReachesTheLog) {
    // Captured before the rig is built, so lines written during the start would count as well.
    Engine::Log::Capture log;
    AnalyticsRig rig(/*showLogs=*/false);
    EXPECT_FALSE(rig.reporter->AreLogsEnabled());
    rig.reporter->ShowLogs("a status line");
    rig.reporter->ProgressionEventSingleMode(ProgressionStatus::Start, 1);
    // Written past the reporter, which shows that the switch silences the whole log and not just
    // ShowLogs.
    Engine::Log::Write("any other line of the game");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(Reporter, WithTheSwitchOnStatusLinesAreLogged) {
    Engine::Log::Capture log;
    AnalyticsRig rig(/*showLogs=*/true);
    rig.reporter->ProgressionEventSingleMode(ProgressionStatus::Complete, 5);
    rig.reporter->SendShowingInterAdmobEvent();
    rig.reporter->SendRewardReceivedEvent("Hint");
    rig.reporter->RevReport_Admob({10, "USD", {}}, AppmetricaAnalytics::AdFormat::Banner, "u");
    rig.reporter->RevReport_Max("u", {"u", "BANNER", "Net", 0.1});
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                               "Sending Progression Event: Level5 : Complete",
                               "SendShowingInterAdmobEvent: Show_AdmobInterstitial",
                               "SendRewardReceivedEvent: RewardReceived_Hint",
                               "Rev reporting for admob",
                               "Rev reporting for max",
                           }));
}

TEST_F(Reporter, WithoutItsRemoteConfigurationLinkItSaysSoAndReportsAnyway) {
    // Built by hand because the rig links the two components. The order of the locals matters: the
    // runtime goes first, then the services its components use, then the folder they write to.
    Zorvik::Brikolt::Testing::TempDir dir;
    Zorvik::Brikolt::Services::ServicesScope scope(Zorvik::Brikolt::Services::MakeOutboxServices(dir.Path()));
    Engine::Log::Capture log;
    Engine::Runtime runtime;
    auto& reporter = runtime.CreateObject("AnalyticsManager")->AddComponent<AnalyticsManager>();
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("no FirebaseManager"), std::string::npos);
    reporter.ProgressionEventSingleMode(ProgressionStatus::Fail, 2);
    EXPECT_EQ(Zorvik::Brikolt::Services::ReadOutbox(Zorvik::Brikolt::Services::OutboxDir(dir.Path()) / "events.jsonl")
                  .calls.size(),
              1u);
}
