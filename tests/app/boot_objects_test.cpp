/*
 * Boots the analytics and ad objects in a first scene, switches to a game scene and checks that
 * they live on and still report. Control then leaves the runtime's block, and the outbox files are
 * read back from the temporary folder. The objects are reached through static instances, so the
 * fixture builds on CleanProcess.
 */
#include <gtest/gtest.h>

#include "ads/ad_providers.h"
#include "ads/ads_caller.h"
#include "analytics/analytics_manager.h"
#include "analytics/firebase_manager.h"
#include "app/boot_objects.h"
#include "services/outbox_reader.h"
#include "tests/analytics/analytics_rig.h"

namespace {
struct Boot : Zorvik::Brikolt::Testing::CleanProcess {};
}  // namespace

TEST_F(Boot, TheBootSceneGetsPersistentAnalyticsAndAdObjectsOverTheDataFolder) {
    Zorvik::Brikolt::Testing::TempDir dir;
    {
        Engine::Runtime runtime;
        runtime.Scenes().Register("Boot", [&](Engine::Runtime& r) { CreateAnalyticsObjects(r, dir.Path()); });
        runtime.Scenes().Register("Game", [](Engine::Runtime&) {});
        // Scene 0 is Boot, the first one registered.
        runtime.Scenes().ActivateNow(0);
        runtime.RunFrame();
        ASSERT_TRUE(AnalyticsManager::Instance);
        ASSERT_TRUE(AnalyticsManager::Instance->firebaseManager);
        ASSERT_TRUE(AdsCaller::Instance);
        // Held from before the scene switch, so the later check on the panel also shows that this
        // very object survived it.
        Engine::ObjectRef panel = AdsCaller::Instance->noAdPanel;
        ASSERT_TRUE(panel);
        EXPECT_FALSE(panel->ActiveSelf());
        EXPECT_EQ(panel->Name(), "NoAdPanel");

        runtime.Scenes().LoadScene("Game");
        runtime.RunFrames(2);
        ASSERT_TRUE(AnalyticsManager::Instance) << "survives the switch to the game scene";
        ASSERT_TRUE(AdsCaller::Instance);
        ASSERT_TRUE(runtime.FindObject("Callbacks"));

        EXPECT_TRUE(AdProviders::Mediation.IsFilled());
        EXPECT_TRUE(AdProviders::Primary.IsFilled());
        EXPECT_TRUE(AdProviders::MemoryGuard.IsFilled());
        // Nothing has loaded two frames in: every rewarded request ends at the no-video panel.
        AdsCaller::Instance->ShowRewardedAd([](bool) {});
        EXPECT_TRUE(panel->ActiveSelf());
        // The failed show and this level start each leave one event and one progression call; with
        // the two initialisations that makes the four calls counted in progression.jsonl.
        AnalyticsManager::Instance->ProgressionEventSingleMode(ProgressionStatus::Start, 1);
    }
    // Read only after the runtime, and the objects in it, have been destroyed.
    const auto outbox = Zorvik::Brikolt::Services::OutboxDir(dir.Path());
    const auto events = Zorvik::Brikolt::Services::ReadOutbox(outbox / "events.jsonl").calls;
    std::vector<std::string> names;
    for (const auto& call : events) {
        if (call["kind"] == "logEvent") names.push_back(call["name"]);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"FailedShow_RewardedVideo", "StartLevel1"}));
    // The reporter and the primary provider each initialise the progression service.
    EXPECT_EQ(Zorvik::Brikolt::Services::ReadOutbox(outbox / "progression.jsonl").calls.size(), 4u);
}
