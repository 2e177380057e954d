/*
 * Drives the sound and effect managers inside a real Runtime and judges them by the mixer's
 * current snapshot, the source volumes, the pending timed calls and a count of haptic pops. Some
 * tests call SoundManager directly, others raise an EventManager event and let the managers react.
 * Delays pass by running frames, counted at 60 to the second. Preferences, mixer and haptics are
 * reached through global access points, so the fixture sets them up before each test.
 */
#include <gtest/gtest.h>

#include "vocabulary/event_manager.h"
#include "vocabulary/prefs_handler.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_library.h"
#include "engine/game_object.h"
#include "engine/runtime.h"
#include "engine/store/prefs.h"
#include "services/haptics/haptics_registry.h"
#include "ui/effect_manager.h"
#include "ui/sound_manager.h"

using Zorvik::Brikolt::EffectManager;
using Zorvik::Brikolt::EventManager;
using Zorvik::Brikolt::PrefsHandler;
using Zorvik::Brikolt::Variables;

namespace {

struct CountingHaptics : Zorvik::Brikolt::Services::IHaptics {
    int pops = 0;
    void Initialize() override {}
    void Pop() override { ++pops; }
};

// No audio device here: sources are silent, but clips, the mixer and timing all work.
struct Sound : ::testing::Test {
    std::unique_ptr<Engine::Runtime> runtime;
    // The fixture keeps its own share, so a test can read and clear the count while the same
    // object is registered through the scope.
    std::shared_ptr<CountingHaptics> haptics = std::make_shared<CountingHaptics>();
    std::unique_ptr<Zorvik::Brikolt::Services::HapticsScope> hapticsScope;
    Engine::ClipLibrary clips;
    // Points at a component owned by the runtime, so it dangles once TearDown resets the runtime.
    SoundManager* sound = nullptr;

    void SetUp() override {
        // The in-memory store has to be in place before the defaults are written, or they would go
        // to whatever store was in use.
        Engine::Prefs::Use(Engine::PrefsStore::InMemory());
        PrefsHandler::DefaultValuesInitialize();
        // The mixer is a single shared instance, so a snapshot or volume left by an earlier test
        // would otherwise show up in this one.
        Engine::AudioMixer::Instance().Reset();
        hapticsScope = std::make_unique<Zorvik::Brikolt::Services::HapticsScope>(haptics);
        runtime = std::make_unique<Engine::Runtime>();
        Engine::ObjectRef object = runtime->CreateObject("SoundManager");
        auto& music = object->AddComponent<Engine::AudioSource>();
        music.outputGroup = Engine::AudioGroup::Music;
        music.clip = clips.Get("background");
        music.loop = true;
        auto& effects = object->AddComponent<Engine::AudioSource>();
        sound = &object->AddComponent<SoundManager>();
        sound->backgroundSoundSource = &music;
        sound->gamePlayEffectsSource = &effects;
        sound->SoundDataArray = {{clips.Get("complete_intro"), Variables::SoundName::CompleteIntro},
                                 {clips.Get("complete"), Variables::SoundName::Complete},
                                 {clips.Get("fail"), Variables::SoundName::Fail},
                                 {clips.Get("drop"), Variables::SoundName::Drop}};
        runtime->CreateObject("Effects")->AddComponent<EffectManager>();
        // This frame comes after the sources and clip rows are assigned, so whatever the
        // components do in it finds them wired.
        runtime->RunFrame();
    }
    void TearDown() override {
        // The runtime goes first, so its components are torn down while the haptics scope and the
        // preferences store still exist.
        runtime.reset();
        hapticsScope.reset();
        Engine::Prefs::Use(nullptr);
    }
    std::string Snapshot() { return std::string(Engine::AudioMixer::Instance().CurrentSnapshot().Name()); }
};

}  // namespace

TEST_F(Sound, AOneShotSwitchesToTheEffectsSnapshotUntilItsLengthHasPassed) {
    ASSERT_EQ(SoundManager::Instance.Get(), sound);
    EXPECT_EQ(Snapshot(), "BGPlay");
    sound->PlayAudioClip(Variables::SoundName::Drop);
    EXPECT_EQ(Snapshot(), "SFX");
    EXPECT_TRUE(sound->IsInvoking("RevertToBg"));
    const double length = clips.Get("drop")->Length();
    // The cast drops any part frame and the 2 makes up for it: a clip of 0.33 s gives 19.8, cut to
    // 19, so 21 frames run and the timed call is surely due.
    runtime->RunFrames(static_cast<int>(length * 60) + 2);
    EXPECT_EQ(Snapshot(), "BGPlay");
}

// The pending call is checked as well as the snapshot, because a stray RevertToBg would only show
// up later.
TEST_F(Sound, WithSoundOffNothingChangesAndNothingIsScheduled) {
    PrefsHandler::SetBool(PrefsHandler::IsSound, false);
    sound->PlayAudioClip(Variables::SoundName::Complete);
    EXPECT_EQ(Snapshot(), "BGPlay");
    EXPECT_FALSE(sound->IsInvoking("RevertToBg"));
}

TEST_F(Sound, AClipThatFailedToLoadLeavesTheMusicAsItIs) {
    sound->SoundDataArray.push_back({nullptr, Variables::SoundName::Fail});
    // The rows are now CompleteIntro, Complete, Drop and the null Fail, so a lookup of Fail can
    // reach only the row without a clip.
    sound->SoundDataArray.erase(sound->SoundDataArray.begin() + 2);  // the loaded Fail row
    sound->PlayAudioClip(Variables::SoundName::Fail);
    EXPECT_EQ(Snapshot(), "BGPlay");
    EXPECT_FALSE(sound->IsInvoking("RevertToBg"));
}

TEST_F(Sound, VolumeMappings) {
    sound->SetMixerSoundVolume(0.5f);
    float decibels = 0;
    ASSERT_TRUE(Engine::AudioMixer::Instance().GetFloat("SFXVolume", decibels));
    // The mixer parameter is in decibels while the setter takes a fraction: 0.5 must arrive as
    // -25.
    EXPECT_FLOAT_EQ(decibels, -25.0f);
    sound->SetLoopSoundVolume(0.9f);
    EXPECT_FLOAT_EQ(sound->gamePlayEffectsSource->Volume(), 0.9f);
    // The music moves against the argument: 0.9 puts it at 0.15, while 0.1 below brings it up to
    // 0.9. The effects source follows the argument at 0.9 but gets 0.2 for 0.1.
    EXPECT_FLOAT_EQ(sound->backgroundSoundSource->Volume(), 0.15f);
    sound->SetLoopSoundVolume(0.1f);
    EXPECT_FLOAT_EQ(sound->gamePlayEffectsSource->Volume(), 0.2f);
    EXPECT_FLOAT_EQ(sound->backgroundSoundSource->Volume(), 0.9f);
    EXPECT_FLOAT_EQ(sound->GetMixerSound(), 1.0f);
}

TEST_F(Sound, PieceInteractionsPulseAndDropAsTheSwitchesSay) {
    struct Case {
        const char* name;
        bool sound, haptics;
        // False is a wake, true an undo and an empty value a fling.
        std::optional<bool> isUndo;
        int pops;
        bool dropped;
    };
    const std::vector<Case> cases{
        {"wake, both on", true, true, false, 1, true},
        {"fling, haptics off", true, false, std::nullopt, 0, true},
        {"wake, sound off", false, true, false, 1, false},
        {"undo: a pulse, no sound", true, true, true, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case started. The fling case leaves RevertToBg pending, and the
        // sound-off case after it expects none.
        sound->StopAudioClip();
        runtime->RunFrames(2);
        haptics->pops = 0;
        PrefsHandler::SetBool(PrefsHandler::IsSound, c.sound);
        PrefsHandler::SetBool(PrefsHandler::IsHaptics, c.haptics);
        EventManager::InvokePropInteraction(c.isUndo, 3);
        EXPECT_EQ(haptics->pops, c.pops);
        // A pending RevertToBg stands in for the drop sound being played, since the sources are
        // silent here.
        EXPECT_EQ(sound->IsInvoking("RevertToBg"), c.dropped);
    }
}

TEST_F(Sound, CompletionPlaysTheIntroThenTheEffectAfterOnePointTwoSeconds) {
    EventManager::InvokeLevelComplete();
    EXPECT_EQ(Snapshot(), "SFX");
    auto* effects = runtime->FindObject("Effects")->GetComponent<EffectManager>();
    EXPECT_TRUE(effects->IsInvoking("ShowCompleteEffect"));
    // 1.2 s at 60 frames per second is 72 frames, and one more leaves room for rounding in the
    // summed time.
    runtime->RunFrames(73);
    EXPECT_FALSE(effects->IsInvoking("ShowCompleteEffect"));
}
