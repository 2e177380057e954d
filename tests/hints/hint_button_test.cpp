// The hint button's modes and block, its rewarded-video path, and the hint booster.

#include "hints_fixture.h"

#include "ads/ads_caller.h"
#include "app/screens/hint_screens.h"
#include "vocabulary/variables.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "hints/hint_booster.h"
#include "hints/hint_booster_canvas.h"
#include "hints/hint_btn.h"
#include "tests/ads/provider_rig.h"

using namespace HintsTest;
namespace Screens = Zorvik::Brikolt::App::Screens;

// Puts the hint button and the booster panel on a canvas over the hint scene. Its ads object has
// no provider behind it, so a request for a video shows up as noAdPanel becoming active. Tests set
// the stored power with Start, press the button and read its look back through Mode.
class HintButton : public HintsFixture {
protected:
    void SetUp() override {
        HintsFixture::SetUp();
        Engine::ObjectRef ads = runtime->CreateObject("AdsCaller");
        noAdPanel = runtime->CreateObject("NoAdPanel", ads);
        // Must start hidden, because the tests take an active panel as proof that a video was
        // asked for.
        noAdPanel->SetActive(false);
        ads->AddComponent<AdsCaller>().noAdPanel = noAdPanel;  // no provider has a video
        Engine::ObjectRef canvas = runtime->CreateObject("HudCanvas");
        canvas->AddComponent<Engine::Canvas>();
        Screens::BuildHintButton(*runtime, canvas);
        Screens::BuildHintBooster(*runtime, canvas);
        Watch(EventManager::OnPowerReward, [this](Variables::PowerReward r) { rewards.push_back(r); });
        Watch(EventManager::OnUiOpend, [this](bool open) { uiOpened.push_back(open); });
    }
    void TearDown() override {
        // This variable lives outside the fixture, so a value left by a press would carry over
        // into the next test.
        Variables::rewardType = Variables::ObjectType::None;
        HintsFixture::TearDown();
    }
    /// Builds the level and the button, which reads the stored power as it is enabled.
    void Start(int power, LevelData level) {
        // SetUp built the button before this power was stored. Switching it off and on makes it
        // read the new value, and the level is spawned first so that the button wakes into a
        // complete scene.
        Engine::Prefs::SetInt(PrefsHandler::HintPower, power);
        SpawnWithHints(std::move(level));
        runtime->FindObject("HintButton")->SetActive(false);
        runtime->FindObject("HintButton")->SetActive(true);
    }
    HintBtn& Btn() { return *runtime->FindObject("HintButton")->GetComponent<HintBtn>(); }
    void Press() { Btn().hintBtn->Click(); }
    /// "power 3", "video" or "blocked power 2" ...
    std::string Mode() {
        // The video icon decides the mode, and the counter is checked only when that icon is off.
        // A blocked button whose counter reads 1 gives "blocked power 1".
        std::string mode = Btn().isHintDisableTemporarily ? "blocked " : "";
        if (Btn().adIcon->ActiveSelf()) return mode + "video";
        EXPECT_TRUE(Btn().counterText->Object().ActiveSelf());
        return mode + "power " + Btn().counterText->text;
    }
    // Hides the base fixture's Hints(), which returns the manager. Here it is the number of hint
    // requests logged since the test began.
    int Hints() const { return static_cast<int>(std::count(hintEvents.begin(), hintEvents.end(), "showHint")); }

    Engine::ObjectRef noAdPanel;
    std::vector<Variables::PowerReward> rewards;
    std::vector<bool> uiOpened;

private:
    template <class E, class F>
    void Watch(E& event, F f) {
        // Keeps a reference to the event, not a copy, so the event has to outlive the fixture.
        auto id = event.Subscribe(f);
        m_off.push_back([&event, id] { event.Unsubscribe(id); });
    }
    std::vector<std::function<void()>> m_off;

public:
    // Runs after TearDown. The handlers write to rewards and uiOpened, which still exist here
    // because members are destroyed only after this body ends.
    ~HintButton() override {
        for (auto& off : m_off) off();
    }
};

namespace {

LevelData TwoSteps() {
    LevelData level = RowLevel({1, 2}, 10);
    level.solution = {Single({1}), Single({2})};
    return level;
}

}  // namespace

TEST_F(HintButton, SpendsOnePowerPerHintAndIsBlockedForASecond) {
    Start(2, TwoSteps());
    EXPECT_EQ(Mode(), "power 2");
    Press();
    EXPECT_EQ(Hints(), 1);
    EXPECT_FALSE(Piece(1).IsSleeping()) << "the hint played at once";
    EXPECT_EQ(Mode(), "blocked power 1");
    EXPECT_EQ(Btn().bulbIcon->color, Btn().disableColor);
    // Samples at 0.5, 1.1 and 1.4 s after the press: the bulb is small and blocked, then unblocked
    // with its colour back, then back at full size.
    RunSeconds(0.5);
    EXPECT_NEAR(Btn().bulbIcon->Object().LocalScale().x, Btn().smallScale.x, 1e-4);
    Press();
    EXPECT_EQ(Hints(), 1) << "ignored while blocked";
    RunSeconds(0.6);
    EXPECT_EQ(Mode(), "power 1");
    EXPECT_EQ(Btn().bulbIcon->color, Engine::Color::White());
    RunSeconds(0.3);
    EXPECT_NEAR(Btn().bulbIcon->Object().LocalScale().x, 1.0f, 1e-4);
}

TEST_F(HintButton, TheLastPowerSwitchesToVideoAndARefundSwitchesBack) {
    LevelData level = RowLevel({1}, 10);
    level.solution = {Single({1})};
    Start(1, level);
    TapPiece(1);  // the whole solution: the hint will have nothing to do
    Press();
    EXPECT_EQ(Power(), 0);
    EXPECT_EQ(Mode(), "blocked video");
    // The press takes the power from 1 to 0. The hint finds nothing to play and gives it back one
    // second later, which also turns the button from video to counter.
    RunSeconds(1.1);
    EXPECT_EQ(Power(), 1);
    EXPECT_EQ(Mode(), "power 1");
}

TEST_F(HintButton, WithNoPowerAPressAsksForAVideoAndAPaidVideoGivesFourMoreAndAHint) {
    Start(0, TwoSteps());
    EXPECT_EQ(Mode(), "video");
    Press();
    EXPECT_EQ(Hints(), 0);
    EXPECT_EQ(Variables::rewardType, Variables::ObjectType::SkipLevel);
    EXPECT_TRUE(noAdPanel->ActiveSelf()) << "no video anywhere: the facade's panel answers";
    EXPECT_EQ(Power(), 0);

    // With no provider to play a video, the reward callback is called by hand.
    Btn()._hintRewardedCallback(false);  // a provider never pays false; nothing happens if one did
    EXPECT_EQ(Power(), 0);
    Btn()._hintRewardedCallback(true);
    EXPECT_EQ(rewards, std::vector<Variables::PowerReward>{Variables::PowerReward::Hint});
    // The power already stands at 4 while the hint is playing, so the hint that comes with the
    // video is not taken from the four.
    EXPECT_EQ(Power(), 4);
    EXPECT_EQ(Hints(), 1);
    EXPECT_FALSE(Piece(1).IsSleeping());
    EXPECT_EQ(Mode(), "blocked video") << "until the refresh";
    RunSeconds(1.25);
    EXPECT_EQ(Mode(), "power 4");
}

TEST_F(HintButton, APressInVideoModeDuringTheBlockIsIgnored) {
    Start(1, TwoSteps());
    Press();
    ASSERT_EQ(Mode(), "blocked video");
    Press();
    // The panel would be active if the second press had asked for a video.
    EXPECT_FALSE(noAdPanel->ActiveSelf());
}

TEST_F(HintButton, APressWhileAReplayStillPlaysIsIgnored) {
    LevelData level = RowLevel({1, 2, 3}, 10);
    level.solution = {Single({1}), Multi({{2, 1.5f}, {3, 1.5f}})};
    Start(3, level);
    TapPiece(2);  // wrong: the hint undoes it and replays S1 1.3 s later
    Press();
    // At 1.1 s the one-second block is over but the replay at 1.3 s is still to come. The press
    // must therefore be refused because of the running hint, and the power stays at 2 after the
    // single spend from 3.
    RunSeconds(1.1);
    ASSERT_FALSE(Btn().isHintDisableTemporarily);
    Press();
    EXPECT_EQ(Hints(), 1);
    EXPECT_EQ(Power(), 2);
}

TEST_F(HintButton, IsOffOnceTheMovesAreUsedUp) {
    Start(3, TwoSteps());
    // Raised directly, so the button is tested without playing out the budget.
    EventManager::InvokeMovesCompleted();
    Press();
    EXPECT_EQ(Hints(), 0);
    EXPECT_FALSE(Btn().hintBtn->IsInteractable());
}

TEST_F(HintButton, TheBoosterIsOfferedOnEveryThirdFailureWithNoPowerLeft) {
    // Covers sixteen combinations. With power 0 the offer appears at 3 and 6 failures; 0 also
    // divides by 3 but must not count, and with power 1 there is no offer at all.
    for (int power : {0, 1}) {
        for (int failures = 0; failures <= 7; ++failures) {
            Engine::Prefs::SetInt(PrefsHandler::HintPower, power);
            GamePlayManager& gameplay = *GamePlayManager::Instance.Get();
            gameplay.LevelComplete();  // a completed level resets the count
            for (int i = 0; i < failures; ++i) gameplay.LevelFailing();
            Engine::ObjectRef panel = runtime->CreateObject("Offer");
            // Hidden before the booster canvas exists, so only the canvas can switch it on.
            panel->SetActive(false);
            Engine::ObjectRef holder = runtime->CreateObject("BoosterCanvas");
            holder->AddComponent<HintBoosterCanvas>().hintBooster = panel;
            // The canvas decides between 0.3 and 0.4 s after it is created, so the panel is
            // checked on both sides of that moment.
            RunSeconds(0.3);
            EXPECT_FALSE(panel->ActiveSelf());
            RunSeconds(0.1);
            bool offered = power == 0 && failures > 0 && failures % 3 == 0;
            EXPECT_EQ(panel->ActiveSelf(), offered) << "power " << power << ", failures " << failures;
            // Removes both objects and runs a frame, so the next combination starts without the
            // old canvas.
            runtime->Destroy(holder);
            runtime->Destroy(panel);
            runtime->RunFrame();
        }
    }
}

TEST_F(HintButton, ClaimingTheBoosterGoesThroughAVideoThatAddsFive) {
    Start(0, TwoSteps());
    Engine::ObjectRef panel = runtime->FindObject("HintBoosterPanel");
    panel->SetActive(true);
    EXPECT_EQ(uiOpened, std::vector<bool>{true});
    HintBooster& booster = *panel->GetComponent<HintBooster>();
    booster.claimBtn->Click();
    EXPECT_TRUE(noAdPanel->ActiveSelf());
    EXPECT_TRUE(panel->ActiveSelf()) << "no video: the offer stays open";

    RewardCallback pay = booster.hintRewardedCallback;
    pay(true);
    EXPECT_EQ(Power(), 5);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(uiOpened, (std::vector<bool>{true, false}));
    // The power is already 5, but the button keeps its old look until the delayed refresh.
    EXPECT_EQ(Mode(), "video");
    RunSeconds(1.25);
    EXPECT_EQ(Mode(), "power 5") << "the refresh runs though the panel is hidden";
}

TEST_F(HintButton, NoThanksClosesTheBooster) {
    Start(0, TwoSteps());
    Engine::ObjectRef panel = runtime->FindObject("HintBoosterPanel");
    panel->SetActive(true);
    panel->GetComponent<HintBooster>()->noThanksBtn->Click();
    EXPECT_FALSE(panel->ActiveSelf());
    // Opening and closing are each announced once, also when nothing is claimed.
    EXPECT_EQ(uiOpened, (std::vector<bool>{true, false}));
    EXPECT_EQ(Power(), 0);
}

// The same button and booster over the real providers and the test network's rewarded video.
class HintVideo : public HintButton {
protected:
    void SetUp() override {
        // The base builds the ads object and the button first. The memory figures are set before
        // the network objects that receive them are created.
        HintButton::SetUp();
        figures->figures = Zorvik::Brikolt::Testing::RoomyPhone();
        network =
            Zorvik::Brikolt::Testing::AddTestAdObjects(*runtime, Zorvik::Brikolt::Testing::QuickNetwork(), figures);
        runtime->RunFrames(5);  // the networks start and the videos load
    }
    void TearDown() override {
        // The network goes before the scene it was added to, and the ad state shared by the whole
        // process is cleared last.
        network.reset();
        HintButton::TearDown();
        Zorvik::Brikolt::Testing::ClearAdProcessState();
    }
    /// The video on screen plays to its end on its own, then the viewer closes it.
    void WatchToTheEnd() {
        // A failed ASSERT leaves only this helper, so the calling test carries on with its own
        // checks.
        ASSERT_TRUE(network->Showing());
        EXPECT_EQ(network->Showing()->format, Zorvik::Brikolt::Services::AdFormat::Rewarded);
        const double gameTime = runtime->Time().Time();
        // Frames are counted at 60 a second with 5 to spare, so a 10 s video would run for 605
        // frames. Game time must stand still meanwhile, which is why the wait is in frames and not
        // in game seconds.
        runtime->RunFrames(static_cast<int>(network->Showing()->durationSeconds * 60) + 5);
        EXPECT_EQ(runtime->Time().Time(), gameTime) << "the level waits under the video";
        network->CloseShowing();
        // A few frames after closing, for the reward to reach the game.
        runtime->RunFrames(3);
    }

    std::shared_ptr<Zorvik::Brikolt::Testing::FixedMemory> figures =
        std::make_shared<Zorvik::Brikolt::Testing::FixedMemory>();
    std::shared_ptr<Zorvik::Brikolt::Services::TestAdNetwork> network;
};

TEST_F(HintVideo, WithNoPowerThePressPlaysTheVideoAndItsEndGivesFourMoreAndAHint) {
    Start(0, TwoSteps());
    Press();
    // Unlike in the tests without a provider, a video is available here, so the panel stays
    // hidden.
    EXPECT_FALSE(noAdPanel->ActiveSelf());
    WatchToTheEnd();
    EXPECT_EQ(rewards, std::vector<Variables::PowerReward>{Variables::PowerReward::Hint});
    EXPECT_EQ(Power(), 4);
    EXPECT_EQ(Hints(), 1);
    runtime->RunFrames(60);
    EXPECT_FALSE(Piece(1).IsSleeping()) << "the hint's step is played";
}

TEST_F(HintVideo, AVideoClosedEarlyPaysNothing) {
    Start(0, TwoSteps());
    Press();
    ASSERT_TRUE(network->Showing());
    // Thirty frames is half a second, which is meant to fall short of the video's end. The sixty
    // frames after closing would let a late reward show itself.
    runtime->RunFrames(30);
    network->CloseShowing();
    runtime->RunFrames(60);
    EXPECT_TRUE(rewards.empty());
    EXPECT_EQ(Power(), 0);
    EXPECT_EQ(Hints(), 0);
    EXPECT_EQ(Mode(), "video");
}

TEST_F(HintVideo, TheBoostersClaimPlaysTheVideoAndItsEndAddsFive) {
    Start(0, TwoSteps());
    Engine::ObjectRef panel = runtime->FindObject("HintBoosterPanel");
    panel->SetActive(true);
    panel->GetComponent<HintBooster>()->claimBtn->Click();
    EXPECT_FALSE(noAdPanel->ActiveSelf());
    WatchToTheEnd();
    // The booster adds 5, where the button's own video gives 4.
    EXPECT_EQ(Power(), 5);
    EXPECT_FALSE(panel->ActiveSelf());
}
