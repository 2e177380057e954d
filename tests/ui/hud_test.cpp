/*
 * Builds the game scene's screens on a runtime without a window loop and drives them through
 * button clicks, direct calls on the HUD and the static events, then steps frames to see what
 * changes and when. State is read back from three places: the objects in the scene, the
 * preferences held in memory, and a log of the events the fixture subscribes to. A test stores its
 * preferences first and then calls Start, because the scene is built there. The loading bar's test
 * needs none of this and runs on a bare runtime of its own.
 */
#include <gtest/gtest.h>

#include "app/screens/game_screens.h"
#include "core/command_invoker.h"
#include "vocabulary/event_manager.h"
#include "core/game_play_manager.h"
#include "vocabulary/prefs_handler.h"
#include "engine/game_object.h"
#include "engine/runtime.h"
#include "engine/store/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "ui/hud.h"
#include "ui/info_canvas.h"
#include "ui/privacy_link.h"
#include "ui/setting.h"
#include "engine/window/open_url.h"

using namespace Zorvik::Brikolt;

namespace {

// The game scene's screens over a bare scene: no level, no ads.
struct Screens : ::testing::Test {
    // Held by pointer so that TearDown followed by SetUp gives a fresh runtime in the middle of a
    // test.
    std::unique_ptr<Engine::Runtime> runtime;
    // Events in the order they came: "reward", "ui+" for a panel opened, "ui-" for one closed.
    std::vector<std::string> heard;
    std::vector<Engine::SubscriptionId> ids;
    // Counts each build of the scene, the first included, so it is 1 after Start.
    int reloads = 0;

    void SetUp() override {
        heard.clear();
        Engine::Prefs::Use(Engine::PrefsStore::InMemory());
        PrefsHandler::DefaultValuesInitialize();
        // The command stack is static, so moves left by an earlier test would otherwise count as
        // moves to undo.
        CommandInvoker::EmptyStack();
        runtime = std::make_unique<Engine::Runtime>();
        runtime->Scenes().Register("Game", [this](Engine::Runtime& rt) {
            ++reloads;
            // A manager made by the test before Start is kept, which lets a test set its state
            // ahead of the build.
            if (!GamePlayManager::Instance) rt.CreateObject("GamePlayManager")->AddComponent<GamePlayManager>();
            Zorvik::Brikolt::App::Screens::BuildGameScreens(rt);
        });
        ids.push_back(
            EventManager::OnPowerReward.Subscribe([this](Variables::PowerReward) { heard.push_back("reward"); }));
        uiIds.push_back(
            EventManager::OnUiOpend.Subscribe([this](bool open) { heard.push_back(open ? "ui+" : "ui-"); }));
    }
    // Apart from SetUp so that a test can change stored values before the scene reads them.
    void Start() {
        runtime->Scenes().ActivateNow(0);
        runtime->RunFrame();
    }
    // The handlers capture this fixture and the events are static, so they are unsubscribed here.
    // The runtime goes before the store, so components being destroyed still have one.
    void TearDown() override {
        for (auto id : ids) EventManager::OnPowerReward.Unsubscribe(id);
        for (auto id : uiIds) EventManager::OnUiOpend.Unsubscribe(id);
        runtime.reset();
        Engine::Prefs::Use(nullptr);
    }
    Hud& TheHud() { return *runtime->FindObject("Hud")->GetComponent<Hud>(); }
    Engine::GameObject& Find(const char* name) { return *runtime->FindObject(name).Get(); }
    std::string Text(const char* name) { return Find(name).GetComponent<Engine::Text>()->text; }
    // Counts 60 frames to the second; the added half rounds to the nearest frame, so 1.6 s is 96
    // frames and 0.05 s is 3.
    void RunSeconds(double s) { runtime->RunFrames(static_cast<int>(s * 60 + 0.5)); }
    static int Stored(std::string_view key) { return Engine::Prefs::GetInt(key); }
    std::vector<Engine::SubscriptionId> uiIds;
};

}  // namespace

// Both reasons to refuse hold here, no moves and no power, so the text shows which one is checked
// first.
TEST_F(Screens, UndoWithNothingToUndoShowsItsNoticeBeforeLookingAtPower) {
    Engine::Prefs::SetInt(PrefsHandler::UndoPower, 0);
    Start();
    TheHud().UndoMove();
    EXPECT_TRUE(Find("InfoPopup").ActiveSelf());
    EXPECT_EQ(Text("InfoText"), "No move to undo");
    RunSeconds(1.6);
    EXPECT_FALSE(Find("InfoPopup").ActiveSelf()) << "the notice hides itself";
}

TEST_F(Screens, UndoAtNoPowerIsGreyedYetPressableAndItsNoticeStaysInTheTopStrip) {
    Engine::Prefs::SetInt(PrefsHandler::UndoPower, 0);
    Start();
    auto& button = *Find("UndoButton").GetComponent<Engine::Button>();
    TheHud().UpdateUndoText();
    EXPECT_EQ(button.targetGraphic->color, Hud::kSpentUndo);
    EXPECT_TRUE(button.IsInteractable());
    button.Click();
    EXPECT_TRUE(Find("InfoPopup").ActiveSelf()) << "a press still answers";
    const Engine::Vec2 at = Find("InfoPopup").GetComponent<Engine::UiRect>()->CanvasPivot();
    EXPECT_LT(at.y, 120.0f) << "in the top strip, clear of the level";
    Engine::Prefs::SetInt(PrefsHandler::UndoPower, 2);
    TheHud().UpdateUndoText();
    EXPECT_NE(button.targetGraphic->color, Hud::kSpentUndo) << "its colour back with the power";
}

TEST_F(Screens, TheUndoRewardFollowsACompletedLevelUpToFive) {
    for (int stored : {4, 5}) {
        SCOPED_TRACE(stored);
        // Each case needs a new runtime and manager, as the reward is tied to the start of the
        // scene.
        TearDown();
        SetUp();
        heard.clear();
        Engine::Prefs::SetInt(PrefsHandler::UndoPower, stored);
        // Must come before Start: the scene builder finds this manager and does not add its own.
        runtime->CreateObject("GamePlayManager")->AddComponent<GamePlayManager>().isLevelCompleted = true;
        Start();
        EXPECT_EQ(Text("UndoCounter"), std::to_string(stored)) << "the counter shows the old value at first";
        // 4 gains one and 5 stays at the cap. The store changes within the first frame, while the
        // counter still shows the old number.
        EXPECT_EQ(Stored(PrefsHandler::UndoPower), stored == 4 ? 5 : 5);
        RunSeconds(0.6);
        EXPECT_EQ(heard.size(), stored == 4 ? 1u : 0u);
        RunSeconds(1.0);
        EXPECT_EQ(Text("UndoCounter"), "5");
        // The flag is used up whether or not power was added, so the same completion cannot pay
        // twice.
        EXPECT_FALSE(GamePlayManager::Instance->isLevelCompleted);
    }
}

TEST_F(Screens, ResultPanelsCompleteAfterOnePointTwoSecondsFailAtOnceAndOnlyTheFirst) {
    Start();
    EventManager::InvokeLevelFail();
    EXPECT_TRUE(Find("LevelFailPanel").ActiveSelf());
    EventManager::InvokeLevelComplete();
    // Well past the 1.2 s delay, so a hidden panel means the completion was ignored and not merely
    // late.
    RunSeconds(2);
    EXPECT_FALSE(Find("LevelCompletePanel").ActiveSelf());

    // The first result has been taken on this scene, so the completion needs a new one.
    TearDown();
    SetUp();
    Engine::Prefs::SetInt(PrefsHandler::CurrentLevelNumber, 8);  // progress has moved on from 7
    Start();
    EventManager::InvokeLevelComplete();
    // 1.1 s and then 0.2 s more put the checks at 66 and 78 frames, on either side of the 1.2 s
    // delay.
    RunSeconds(1.1);
    EXPECT_FALSE(Find("LevelCompletePanel").ActiveSelf());
    RunSeconds(0.2);
    EXPECT_TRUE(Find("LevelCompletePanel").ActiveSelf());
    EXPECT_EQ(Text("LevelNumber"), "Level 7");
    EXPECT_FALSE(Find("Confetti").ActiveSelf());
    // Now 2.4 s after the event; the confetti is due at about 2.2 s.
    RunSeconds(1.1);
    EXPECT_TRUE(Find("Confetti").ActiveSelf()) << "the confetti comes a second after the panel";
    // SetUp emptied the log, so the fail panel of the first half is not counted.
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "ui+"), 1);
}

TEST_F(Screens, ASkipRewardMovesProgressOnAndReloads) {
    Start();
    TheHud().SkipReward(false);
    runtime->RunFrame();
    EXPECT_EQ(Stored(PrefsHandler::CurrentLevel), 0);
    // Only the build made by Start: a refused reward stores nothing and reloads nothing.
    EXPECT_EQ(reloads, 1);
    TheHud().SkipReward(true);
    runtime->RunFrame();
    EXPECT_EQ(Stored(PrefsHandler::CurrentLevel), 1);
    EXPECT_EQ(Stored(PrefsHandler::CurrentLevelNumber), 2);
    EXPECT_EQ(reloads, 2);
}

TEST_F(Screens, OnceTheMovesAreUsedUpTheButtonsDoNothing) {
    Start();
    EventManager::InvokeMovesCompleted();
    for (const char* name : {"SkipButton", "UndoButton", "RestartButton", "SettingButton"}) {
        EXPECT_FALSE(Find(name).GetComponent<Engine::Button>()->IsInteractable()) << name;
    }
    // A click sent straight to the button must be ignored too, not just reported as not
    // interactable.
    Find("SettingButton").GetComponent<Engine::Button>()->Click();
    EXPECT_FALSE(Find("SettingPanel").ActiveSelf());
}

TEST_F(Screens, TheSoundSwitchStoresItsValueAndSwapsItsVisualsAMomentLater) {
    Start();
    Find("SettingButton").GetComponent<Engine::Button>()->Click();
    runtime->RunFrames(10);
    ASSERT_TRUE(Find("SettingPanel").ActiveSelf());
    Engine::GameObject& soundSwitch = Find("SoundSwitch");
    Engine::GameObject& on = *soundSwitch.FindChild("On").Get();
    Engine::GameObject& off = *soundSwitch.FindChild("Off").Get();
    EXPECT_TRUE(on.ActiveSelf());
    EXPECT_FALSE(off.ActiveSelf());

    soundSwitch.GetComponent<Engine::Button>()->Click();
    EXPECT_EQ(Stored(PrefsHandler::IsSound), 0);
    EXPECT_TRUE(on.ActiveSelf()) << "not yet";
    RunSeconds(0.15);
    EXPECT_FALSE(on.ActiveSelf());
    EXPECT_TRUE(off.ActiveSelf());

    // Two presses inside the 0.1 s still end with the visuals matching the stored value.
    soundSwitch.GetComponent<Engine::Button>()->Click();
    // The value goes from 0 to 1 and back to 0, and 0.3 s leaves time for the delayed swaps of
    // both presses.
    soundSwitch.GetComponent<Engine::Button>()->Click();
    RunSeconds(0.3);
    EXPECT_EQ(Stored(PrefsHandler::IsSound), 0);
    EXPECT_TRUE(off.ActiveSelf());
    EXPECT_FALSE(on.ActiveSelf());

    // Drops the event from opening the panel, so the comparison below sees the closing alone.
    heard.clear();
    Find("CloseButton").GetComponent<Engine::Button>()->Click();
    EXPECT_FALSE(Find("SettingPanel").ActiveSelf());
    EXPECT_EQ(heard, (std::vector<std::string>{"ui-"})) << "closing lets taps reach the pieces again";
}

// The knob is what the eye reads: it must sit on the side the stored value names, whatever
// the track shows and however fast the presses come.
TEST_F(Screens, TheSwitchKnobSitsOnTheStoredSide) {
    // The knob's offset from its anchor: negative is the off side.
    auto knobX = [this](const char* name) {
        return Find(name).FindChild("Knob")->GetComponent<Engine::UiRect>()->anchoredPosition.x;
    };
    auto openSettings = [this] {
        Find("SettingButton").GetComponent<Engine::Button>()->Click();
        RunSeconds(0.3);
    };
    // Stored off before the scene is built, the panel opened twice (the second time nothing moves).
    Engine::Prefs::SetInt(PrefsHandler::IsSound, 0);
    Engine::Prefs::SetInt(PrefsHandler::IsHaptics, 0);
    Start();
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        openSettings();
        for (const char* name : {"SoundSwitch", "HapticsSwitch"}) {
            EXPECT_TRUE(Find(name).FindChild("Off")->ActiveSelf()) << name;
            EXPECT_LT(knobX(name), 0) << name << ": the knob is on the off side";
        }
        Find("CloseButton").GetComponent<Engine::Button>()->Click();
        runtime->RunFrame();
    }

    // Two presses 0.05 s apart, from off: off again, and the knob goes back with the value.
    openSettings();
    Engine::Button& press = *Find("SoundSwitch").GetComponent<Engine::Button>();
    press.Click();
    // Three frames, less than the 0.1 s wait, so the second press lands while the first one's
    // visuals are still pending.
    RunSeconds(0.05);
    press.Click();
    RunSeconds(0.3);
    EXPECT_EQ(Stored(PrefsHandler::IsSound), 0);
    EXPECT_TRUE(Find("SoundSwitch").FindChild("Off")->ActiveSelf());
    EXPECT_LT(knobX("SoundSwitch"), 0);
}

TEST(LoadingScreen, TheBarMovesThroughTheWaitBeforeTheLoad) {
    Engine::Runtime runtime;
    Zorvik::Brikolt::App::Screens::BuildLoadingScreen(runtime);
    auto& bar = *runtime.FindObject("LoadingBar")->GetComponent<Engine::Image>();
    // One frame first, so that the starting fill is the baseline and is not measured as a step.
    runtime.RunFrame();
    float last = bar.fillAmount;
    for (int second = 1; second <= 4; ++second) {
        SCOPED_TRACE(second);
        // Measured afresh for each second. The floor rises with it: 0.15, 0.30, 0.45 and 0.60
        // after the fourth.
        float biggestStep = 0.0f;
        for (int frame = 0; frame < 60; ++frame) {
            runtime.RunFrame();
            biggestStep = std::max(biggestStep, bar.fillAmount - last);
            EXPECT_GE(bar.fillAmount, last) << "the bar never goes back";
            last = bar.fillAmount;
        }
        EXPECT_GT(bar.fillAmount, 0.15f * second) << "the bar creeps while the boot waits";
        EXPECT_LT(biggestStep, 0.05f) << "no jump";
    }
    EXPECT_LT(last, 1.0f) << "full only when the game scene is loaded";
}

TEST_F(Screens, ThePrivacyButtonAlwaysSaysWhereThePolicyIs) {
    std::string error;
    const std::optional<std::string> link = LoadPrivacyLink(error);
    ASSERT_TRUE(link) << error;
    Start();
    TheHud().SettingBtnClick();
    runtime->RunFrame();
    for (bool opens : {true, false}) {
        SCOPED_TRACE(opens);
        std::string asked;
        // Stands in for the browser: it records the address and reports success or failure as the
        // case asks.
        Engine::SetUrlOpener([&](std::string_view address) {
            asked = address;
            return opens;
        });
        Find("PrivacyButton").GetComponent<Engine::Button>()->Click();
        EXPECT_EQ(asked, *link) << "the address from its own settings file";
        // Either way the panel says where the policy is: a browser may open nowhere in sight.
        EXPECT_NE(Text("PrivacyNotice").find(*link), std::string::npos) << Text("PrivacyNotice");
        EXPECT_EQ(Text("PrivacyNotice").starts_with("Could not open"), !opens) << Text("PrivacyNotice");
    }
    // The opener refers to the loop's own variables, so it must not stay set for later tests.
    Engine::SetUrlOpener({});
}
