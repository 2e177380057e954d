// The settings panel's volumes and reduce-motion switch, and the back key, played through frames
// on the game scene's real screens.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "app/boot_scene.h"
#include "app/level_run/game_setup.h"
#include "app/level_run/level_run.h"
#include "app/level_run/taps_file.h"
#include "app/screens/game_screens.h"
#include "tests/support/temp_dir.h"
#include "core/command_invoker.h"
#include "core/game_play_manager.h"
#include "engine/audio/audio_mixer.h"
#include "engine/game_object.h"
#include "engine/input/keyboard.h"
#include "engine/input/pointer.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/store/prefs.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_particle_emitter.h"
#include "engine/ui/ui_rect.h"
#include "ui/motion/reduce_motion.h"
#include "ui/motion/scale_animation.h"
#include "ui/motion/scale_highlight.h"
#include "ui/sound_manager.h"
#include "ui/sound_volumes.h"
#include "vocabulary/event_manager.h"
#include "vocabulary/mixer_names.h"
#include "vocabulary/prefs_handler.h"

using namespace Zorvik::Brikolt;

namespace {

// The game scene's screens and the sound player over a bare scene; the store outlives a
// runtime, as the data folder outlives a run.
struct Settings : ::testing::Test {
    // Held by pointer so that one test can end a run and start another on the same store.
    std::unique_ptr<Engine::Runtime> runtime;

    // Gives the test a fresh store with its defaults written. Start does not repeat this, so
    // whatever a test stores survives into its next run.
    void SetUp() override {
        Engine::Prefs::Use(Engine::PrefsStore::InMemory());
        PrefsHandler::DefaultValuesInitialize();
    }
    // Begins a run. Pointer, keyboard, mixer and command stack are shared state outside the
    // runtime, so each is cleared here, or input and volumes from the previous run would leak into
    // the next. Preferences are left alone on purpose.
    void Start() {
        runtime.reset();  // one runtime at a time, as in a run
        Engine::Pointer::Reset();
        Engine::Keyboard::Reset();
        Engine::AudioMixer::Instance().Reset();
        CommandInvoker::EmptyStack();
        runtime = std::make_unique<Engine::Runtime>();
        runtime->Scenes().Register("Game", [](Engine::Runtime& rt) {
            rt.CreateObject("SoundManager")->AddComponent<SoundManager>();
            // Created only when no instance exists yet, so building the scene never adds a second
            // manager beside a living one.
            if (!GamePlayManager::Instance) rt.CreateObject("GamePlayManager")->AddComponent<GamePlayManager>();
            Zorvik::Brikolt::App::Screens::BuildGameScreens(rt);
        });
        // Index 0 is the "Game" scene registered just above; the frame after it lets the new
        // objects start before a test touches them.
        runtime->Scenes().ActivateNow(0);
        runtime->RunFrame();
    }
    void TearDown() override {
        // The runtime goes first, while the store is still in place for objects that are being
        // torn down.
        runtime.reset();
        Engine::AudioMixer::Instance().Reset();
        Engine::Pointer::Reset();
        Engine::Keyboard::Reset();
        Engine::Prefs::Use(nullptr);
    }

    // The name must exist, as the result is dereferenced unchecked. Inactive objects are found
    // too, which the checks on closed panels depend on.
    Engine::GameObject& Find(const char* name) { return *runtime->FindObject(name).Get(); }
    // Calls the button directly, without pointer input or hit testing.
    void Click(const char* name) { Find(name).GetComponent<Engine::Button>()->Click(); }
    // Adding 0.5 rounds to the nearest frame, so a product just under a whole number loses none:
    // 0.3 s is 18 frames and 2.6 s is 156.
    void RunSeconds(double s) { runtime->RunFrames(static_cast<int>(s * 60 + 0.5)); }
    void OpenSettings() {
        Click("SettingButton");
        RunSeconds(0.3);
    }
    void Back() {
        // A press only takes effect when a frame handles it, so the two always go together.
        Engine::Keyboard::Press(Engine::Key::Back);
        runtime->RunFrame();
    }
    static float Decibels(std::string_view parameter) {
        // If the mixer leaves v untouched the result is 1, which matches none of the levels
        // expected here.
        float v = 1;
        Engine::AudioMixer::Instance().GetFloat(parameter, v);
        return v;
    }
    // The view point `share` of the way along a slider's track.
    Engine::Vec2 AlongSlider(const char* name, float share) {
        // Measured from the slider's box on the canvas, at mid height, so the tests do not depend
        // on where the layout puts the slider.
        const Engine::UiBox box = Find(name).GetComponent<Engine::UiRect>()->CanvasBox();
        return {box.x + share * box.width, box.Center().y};
    }
};

}  // namespace

TEST_F(Settings, TheSlidersDriveTheMixerAndComeBackFromTheStore) {
    Start();
    OpenSettings();
    EXPECT_FLOAT_EQ(Decibels(Zorvik::Brikolt::MixerNames::BgVolume), 0.0f) << "full volume before any choice";

    // A drag on the music slider: the mixer follows at once, the store when it is let go.
    Engine::Pointer::Press(AlongSlider("MusicSlider", 0.5f));
    // The press needs a frame of its own, so that the move that follows is seen as a drag and not
    // as the starting point.
    runtime->RunFrame();
    Engine::Pointer::Move(AlongSlider("MusicSlider", 0.2f));
    runtime->RunFrame();
    // The expected levels run evenly from -50 dB at 0 to 0 dB at full volume: a share of 0.2 gives
    // -50 + 50 * 0.2 = -40, and 0.6 gives -20.
    EXPECT_NEAR(Decibels(Zorvik::Brikolt::MixerNames::BgVolume), -40.0f, 0.01f);
    EXPECT_FALSE(Engine::Prefs::HasKey(SoundVolumes::MusicKey)) << "no write at every step of a drag";
    Engine::Pointer::Release(AlongSlider("MusicSlider", 0.2f));
    runtime->RunFrame();
    // Stored as a whole percentage, so a share of 0.2 becomes 20.
    EXPECT_EQ(Engine::Prefs::GetInt(SoundVolumes::MusicKey), 20);
    EXPECT_FLOAT_EQ(Decibels(Zorvik::Brikolt::MixerNames::SfxVolume), 0.0f) << "the effects are their own";

    // A tap on the effects slider.
    Engine::Pointer::Press(AlongSlider("EffectsSlider", 0.6f));
    // Press and release arrive within the same frame, so the slider has to handle a tap that is
    // never seen held down.
    Engine::Pointer::Release(AlongSlider("EffectsSlider", 0.6f));
    runtime->RunFrames(2);
    EXPECT_NEAR(Decibels(Zorvik::Brikolt::MixerNames::SfxVolume), -20.0f, 0.01f);
    EXPECT_EQ(Engine::Prefs::GetInt(SoundVolumes::EffectsKey), 60);
    EXPECT_EQ(Engine::Prefs::GetInt(PrefsHandler::IsSound), 1) << "the sound switch is untouched";

    // The next run: the mixer has the volumes before the panel opens, and the sliders show them.
    Start();
    // Start reset the mixer, so these levels can only have come from the store.
    EXPECT_NEAR(Decibels(Zorvik::Brikolt::MixerNames::BgVolume), -40.0f, 0.01f);
    EXPECT_NEAR(Decibels(Zorvik::Brikolt::MixerNames::SfxVolume), -20.0f, 0.01f);
    OpenSettings();
    EXPECT_FLOAT_EQ(Find("MusicSlider").GetComponent<Engine::Slider>()->Value(), 0.2f);
    EXPECT_FLOAT_EQ(Find("EffectsSlider").GetComponent<Engine::Slider>()->Value(), 0.6f);
    // The handle is placed by its anchor, which equals the slider's value as a share of the track.
    EXPECT_FLOAT_EQ(Find("MusicSlider").FindChild("Handle")->GetComponent<Engine::UiRect>()->anchorMin.x, 0.2f);
    Click("CloseButton");
    runtime->RunFrame();
    EXPECT_EQ(Engine::Prefs::GetInt(SoundVolumes::MusicKey), 20) << "closing keeps what was stored";
}

TEST_F(Settings, AStoredVolumeOutOfRangeIsNamedAndReadAsTheNearerEnd) {
    Engine::Prefs::SetInt(SoundVolumes::MusicKey, 250);
    Engine::Prefs::SetInt(SoundVolumes::EffectsKey, -3);
    // Capturing begins before Start because the warnings are written while the run is starting up.
    Engine::Log::Capture log;
    Start();
    EXPECT_TRUE(log.Contains("prefs: MusicVolume is 250, not 0..100; using 100"));
    EXPECT_TRUE(log.Contains("prefs: EffectsVolume is -3, not 0..100; using 0"));
    EXPECT_FLOAT_EQ(Decibels(Zorvik::Brikolt::MixerNames::BgVolume), 0.0f);
    // -3 is read as 0, the bottom of the range, which is -50 dB; 250 is read as 100, which is 0
    // dB.
    EXPECT_FLOAT_EQ(Decibels(Zorvik::Brikolt::MixerNames::SfxVolume), -50.0f);
    OpenSettings();
    Click("CloseButton");
    runtime->RunFrame();
    // Opening the panel sets the slider from the clamped value, and that must not count as a
    // change by the player and overwrite the 250.
    EXPECT_EQ(Engine::Prefs::GetInt(SoundVolumes::MusicKey), 250) << "left as it was until the player moves it";
}

// Runs the same scene with the setting off and then on. Most checks compare an observation with
// `reduced` itself, so the full-motion pass proves that each effect is really there to be turned
// off.
TEST_F(Settings, ReduceMotionTurnsOffShakesPulsesAndConfettiAndShortensTweens) {
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced" : "full motion");
        // GoogleTest calls SetUp once for the whole test, so the loop renews the fixture by hand
        // to give each pass an empty store. On the first pass no runtime exists yet, and resetting
        // it does nothing.
        TearDown();
        SetUp();
        // Has to be stored before Start, so that the run begins on a level whose completion brings
        // confetti.
        Engine::Prefs::SetInt(PrefsHandler::CurrentLevelNumber, 3);
        Start();
        if (reduced) {
            OpenSettings();
            Click("ReduceMotionSwitch");
            RunSeconds(0.2);
            EXPECT_TRUE(Find("ReduceMotionSwitch").FindChild("On")->ActiveSelf());
            Click("CloseButton");
        }
        EXPECT_EQ(ReduceMotion::IsOn(), reduced);

        // A pop-in and a tutorial pulse placed on a screen object.
        Engine::ObjectRef popping = runtime->CreateObject("Popping", runtime->FindObject("HudCanvas"));
        popping->AddComponent<Engine::UiRect>();
        auto& pop = popping->AddComponent<Zorvik::Lintrace::ScaleAnimation>();
        pop.duration = 0.8f;
        // At full length 0.8 s is still under way at the 0.3 s check below; a quarter of it, 0.2
        // s, is already over.
        pop.PlayAnimation();
        Engine::ObjectRef pulsing = runtime->CreateObject("Pulsing", runtime->FindObject("HudCanvas"));
        pulsing->AddComponent<Engine::UiRect>();
        pulsing->AddComponent<ScaleHighlight>();
        // The undo reward: glow, pulse and sparks.
        EventManager::InvokePowerReward(Variables::PowerReward::Undo);
        // Also falls inside the highlight's first half second, while it is still growing, so its
        // scale is above 1 when motion is on.
        RunSeconds(0.3);
        EXPECT_EQ(popping->LocalScale().x == 1.0f, reduced) << "the pop-in is done in a quarter of its time";
        EXPECT_EQ(pulsing->LocalScale().x > 1.0f, !reduced) << "the tutorial pulse";
        EXPECT_TRUE(Find("Glow").ActiveSelf()) << "the reward still shows";
        EXPECT_EQ(Find("Glow").GetComponent<Engine::Animator>()->Enabled(), !reduced) << "the glow's pulse";
        EXPECT_EQ(Find("Sparks").GetComponent<Engine::UiParticleEmitter>()->Particles().empty(), reduced);

        // The fail panel's icon shakes; a later level's completion brings confetti.
        EventManager::InvokeLevelFail();
        // A shake swings back through its rest size, so a single sample could miss it; the largest
        // deviation over half a second cannot be hidden that way.
        float furthest = 0;
        for (int frame = 0; frame < 30; ++frame) {
            runtime->RunFrame();
            furthest = std::max(furthest, std::fabs(Find("FailIcon").LocalScale().x - 1.0f));
        }
        EXPECT_EQ(furthest > 0.01f, !reduced) << "the fail icon's shake";

        // A new run clears the fail panel away before the level is completed. The store is kept,
        // so the reduced setting carries over.
        Start();
        EventManager::InvokeLevelComplete();
        RunSeconds(2.6);
        // Asserted first, because inactive confetti proves nothing unless the panel that shows it
        // has opened.
        ASSERT_TRUE(Find("LevelCompletePanel").ActiveSelf());
        EXPECT_EQ(Find("Confetti").ActiveSelf(), !reduced);
    }
}

TEST_F(Settings, BackClosesThePanelOnTopOnlyAndNeverAResultPanel) {
    Start();
    std::vector<bool> opened;
    // The event is static and the handler refers to a local vector, so the subscription is removed
    // at the end of the test.
    auto id = EventManager::OnUiOpend.Subscribe([&](bool open) { opened.push_back(open); });
    OpenSettings();
    ASSERT_TRUE(runtime->Time().IsPaused());
    Back();
    EXPECT_FALSE(Find("SettingPanel").ActiveSelf());
    EXPECT_FALSE(runtime->Time().IsPaused()) << "closed the way Close closes it";
    // One opening and one closing notice, so the back key sends the same event as the Close button
    // and does not repeat it.
    EXPECT_EQ(opened, (std::vector<bool>{true, false}));

    for (const char* panel : {"LevelSelectPanel", "HintBoosterPanel"}) {
        SCOPED_TRACE(panel);
        // Opened directly by activation, which is enough for the back key to find it.
        Find(panel).SetActive(true);
        runtime->RunFrame();
        Back();
        EXPECT_FALSE(Find(panel).ActiveSelf());
    }

    // The fail panel, with settings over it: back closes settings, then nothing more.
    EventManager::InvokeLevelFail();
    runtime->RunFrame();
    // Placed over the fail panel without its button, to show that one press closes only the
    // topmost panel.
    Find("SettingPanel").SetActive(true);
    runtime->RunFrame();
    Back();
    EXPECT_FALSE(Find("SettingPanel").ActiveSelf());
    EXPECT_TRUE(Find("LevelFailPanel").ActiveSelf());
    // With settings gone the fail panel is on top; two presses show that it does not give way to a
    // repeated one either.
    Back();
    Back();
    EXPECT_TRUE(Find("LevelFailPanel").ActiveSelf()) << "a result panel stays until its own button";
    EventManager::OnUiOpend.Unsubscribe(id);
}

// Takes the back key through the text format and a complete run without the fixture. A malformed
// line is refused first, with file name and line number in the message; then the parsed actions
// are replayed in two lengths.
TEST(BackInATapsFile, ClosesTheSettingsPanelOfAHeadlessRun) {
    std::string error;
    EXPECT_FALSE(Zorvik::Brikolt::App::ParseTaps("1 back now\n", "t.taps", error));
    EXPECT_EQ(error, "t.taps:1: unexpected 'now' at the end of the line");
    // The settings button, then back; the settings button again, and nothing after it.
    auto taps = Zorvik::Brikolt::App::ParseTaps("0.5 tap 486 60\n1.5 back\n2.5 tap 486 60\n", "t.taps", error);
    ASSERT_TRUE(taps) << error;
    ASSERT_EQ(taps->at(1).kind, Zorvik::Brikolt::App::TapAction::Kind::Back);

    // Two actions open and close the panel, three open it again. The longer run proves that the
    // tap really hits the settings button, so the closed panel of the shorter one is due to the
    // back key.
    for (std::size_t count : {2u, 3u}) {
        SCOPED_TRACE(count);
        Zorvik::Brikolt::Testing::TempDir data;
        Engine::Prefs::Open(data.Path());
        PrefsHandler::DefaultValuesInitialize();
        ASSERT_TRUE(Zorvik::Brikolt::App::SetUpGame(error, std::nullopt)) << error;
        Zorvik::Brikolt::App::LevelRunOptions options;
        options.scenes = Zorvik::Brikolt::App::GameScenes(data.Path());
        // 600 frames, or 10 s, which has to cover the boot and the last tap at 2.5 s.
        options.frames = 6 * 60 + 240;  // boot, then the taps
        // Starts as true so that the two-action pass fails if atEnd is never called.
        bool open = true;
        options.atEnd = [&] {
            Engine::GameObject* panel = Engine::Runtime::Current()->FindObject("SettingPanel").Get();
            // A panel that cannot be found counts as closed, which the three-action pass would
            // report as a failure.
            open = panel && panel->ActiveSelf();
        };
        std::ostringstream messages;
        std::vector<Zorvik::Brikolt::App::TapAction> actions(taps->begin(), taps->begin() + static_cast<long>(count));
        (void)Zorvik::Brikolt::App::RunLevel(options, actions, messages);
        EXPECT_EQ(open, count == 3u);
        // Lets go of the store before its temporary folder goes out of scope at the end of the
        // pass.
        Engine::Prefs::Use(nullptr);
    }
}
