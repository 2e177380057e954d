// The game stands still under a full-screen ad and under the settings panel, and goes on from
// exactly where it stood.

#include "ads/ads_caller.h"
#include "engine/physics/rigidbody2d.h"
#include "tests/ads/provider_rig.h"
#include "tests/core/game_fixture.h"
#include "ui/setting.h"

using namespace GameTest;
using namespace Zorvik::Brikolt::Testing;

namespace {

enum class Cover { Nothing, RewardedVideo, Interstitial, SettingsPanel };

struct PauseCase {
    const char* name;
    Cover cover;
};

class GamePause : public GameFixture, public ::testing::WithParamInterface<PauseCase> {
protected:
    // Builds the world in the order the parts need it: the base fixture first, because the runtime
    // comes from it, then the ad caller, the phone figures and the test network that reads them.
    // The settings object is switched off before Setting is added, so the panel begins closed. The
    // level is spawned last, after the ad frames, so those five frames are not part of what the
    // test measures.
    void SetUp() override {
        GameFixture::SetUp();
        runtime->CreateObject("AdsCaller")->AddComponent<AdsCaller>();
        figures->figures = RoomyPhone();
        network = AddTestAdObjects(*runtime, QuickNetwork(), figures);
        settings = runtime->CreateObject("SettingPanel");
        settings->SetActive(false);
        settings->AddComponent<Setting>();
        runtime->RunFrames(5);  // the networks start and fill
        Spawn(TwoPieceLevel(3));
    }
    // Lets the network go before the base fixture is torn down and clears the process-wide ad
    // state last. The test below runs SetUp twice in one process, so whatever ad state stayed
    // behind would reach its second run.
    void TearDown() override {
        network.reset();
        GameFixture::TearDown();
        ClearAdProcessState();
    }

    void Open(Cover cover) {
        switch (cover) {
            case Cover::RewardedVideo: AdsCaller::Instance->ShowRewardedAd([](bool) {}); break;
            case Cover::Interstitial: AdsCaller::Instance->ShowInterstitialAd(); break;
            case Cover::SettingsPanel: settings->SetActive(true); break;
            case Cover::Nothing: break;
        }
    }
    // Both kinds of ad are closed through the test network, which ends whichever one is showing,
    // so no branch per ad is needed.
    void Close(Cover cover) {
        if (cover == Cover::SettingsPanel)
            settings->SetActive(false);
        else if (cover != Cover::Nothing)
            network->CloseShowing();
    }

    struct Seen {
        Engine::Vec3 position;
        Engine::Vec2 velocity;
        double time;
    };
    // A snapshot of piece 1 and of game time, taken at four points of the test and compared field
    // by field.
    Seen Look() { return {Piece(1).Object().Position(), Piece(1).Body()->Velocity(), runtime->Time().Time()}; }

    std::shared_ptr<FixedMemory> figures = std::make_shared<FixedMemory>();
    std::shared_ptr<Zorvik::Brikolt::Services::TestAdNetwork> network;
    Engine::ObjectRef settings;
};

}  // namespace

TEST_P(GamePause, TheFallingPieceWaitsUnderTheCoverAndGoesOnAsIfNothingCame) {
    // The same moves with nothing on top: where the piece is 25 frames after its wake.
    TapPiece(1);
    // 25 frames here stand against 15 + 10 in the covered run, so the 150 frames under the cover
    // must add nothing.
    runtime->RunFrames(25);
    const Seen straight = Look();
    // The fixture is rebuilt by hand so that both runs begin from the same fresh level. gtest
    // makes the first SetUp and the last TearDown itself, which keeps the calls in pairs.
    TearDown();
    SetUp();

    const Cover cover = GetParam().cover;
    TapPiece(1);
    runtime->RunFrames(15);
    const Seen before = Look();
    Open(cover);
    // An ad that failed to open would otherwise show up further down as a broken pause. Stopping
    // here tells the two apart.
    if (cover == Cover::RewardedVideo || cover == Cover::Interstitial) {
        ASSERT_TRUE(network->Showing());
    }
    runtime->RunFrames(150);  // longer than the interstitial's wait for its close button
    const Seen under = Look();
    EXPECT_EQ(under.position, before.position);
    EXPECT_EQ(under.velocity, before.velocity);
    EXPECT_EQ(under.time, before.time) << "game time stood still";
    Close(cover);
    runtime->RunFrames(10);
    const Seen after = Look();
    EXPECT_EQ(after.position, straight.position) << "bit for bit where it would have been";
    EXPECT_EQ(after.velocity, straight.velocity);
    EXPECT_EQ(after.time, straight.time);
    EXPECT_FALSE(runtime->Time().IsPaused());
}

INSTANTIATE_TEST_SUITE_P(Covers, GamePause,
                         ::testing::Values(PauseCase{"RewardedVideo", Cover::RewardedVideo},
                                           PauseCase{"Interstitial", Cover::Interstitial},
                                           PauseCase{"SettingsPanel", Cover::SettingsPanel}),
                         [](const auto& info) { return std::string(info.param.name); });
