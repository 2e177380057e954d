/*
 * Checks the decibel conversions and the process-wide audio mixer: its named volume parameters,
 * its named snapshots and the timed moves between them. A group's gain combines the master
 * parameter, the group's own parameter and the level the snapshot gives that group, so the tests
 * change one part and read the result. Transitions advance with the frames of a Runtime, so a test
 * that wants to see the levels on their way creates one first. The last two tests hand the mixer
 * other settings documents, one valid and several invalid.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "vocabulary/mixer_names.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/decibels.h"
#include "engine/runtime.h"

using namespace Engine;
namespace MixerNames = Zorvik::Brikolt::MixerNames;

// How far settings/audio.json has the "SFX" snapshot lower the music.
constexpr float kSfxMusicDuck = -6.0f;

namespace {

// The mixer is process-wide: every test starts it afresh.
class Mixer : public ::testing::Test {
protected:
    void SetUp() override { AudioMixer::Instance().Reset(); }
    // Resetting here as well keeps a test's volumes and snapshot away from later code in the same
    // process that uses the mixer without this fixture.
    void TearDown() override { AudioMixer::Instance().Reset(); }
    AudioMixer& mixer = AudioMixer::Instance();

    // Precondition: the name is in the settings loaded at the moment, because the result is
    // dereferenced after the check either way.
    AudioSnapshot Snapshot(std::string_view name) {
        auto snapshot = mixer.FindSnapshot(name);
        EXPECT_TRUE(snapshot) << name;
        return *snapshot;
    }
};

}  // namespace

TEST(Decibels, MapToLinearGainWithMinusEightyAsSilence) {
    struct Case {
        float decibels, gain;
    };
    // The gain is 10^(dB/20), so -20 gives 0.1 and -50 gives 0.00316. At -80 the formula would
    // give 0.0001, ten times the tolerance below, so the zero expected there proves a real cut-off
    // and not rounding.
    const Case cases[] = {{0.0f, 1.0f},         {-6.0206f, 0.5f}, {-20.0f, 0.1f},
                          {-50.0f, 0.0031623f}, {-80.0f, 0.0f},   {-120.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.decibels);
        EXPECT_NEAR(DecibelsToGain(c.decibels), c.gain, 1e-5f);
    }
    // Compared exactly, because the tolerance in the loop would also accept a very small gain that
    // is not zero.
    EXPECT_EQ(DecibelsToGain(-80.0f), 0.0f) << "silent is exactly silent";
    EXPECT_EQ(GainToDecibels(0.0f), kSilentDecibels);
    // By the formula 1e-9 is -180 dB, so this shows that the way back stops at the same floor.
    EXPECT_EQ(GainToDecibels(1e-9f), kSilentDecibels);
    EXPECT_NEAR(GainToDecibels(0.1f), -20.0f, 1e-4f);
}

TEST_F(Mixer, ExposedParametersReadBackClampedAndSetTheGroupGains) {
    for (std::string_view name : {MixerNames::MasterVolume, MixerNames::SfxVolume, MixerNames::BgVolume}) {
        // 99 lies outside the -80 to 0 range, so a read that left the variable alone would show
        // up.
        float value = 99.0f;
        EXPECT_TRUE(mixer.GetFloat(name, value)) << name;
        EXPECT_EQ(value, 0.0f) << name << " starts at full";
    }
    float value = 0.0f;
    EXPECT_TRUE(mixer.SetFloat("SFXVolume", -25.0f));
    ASSERT_TRUE(mixer.GetFloat("SFXVolume", value));
    EXPECT_EQ(value, -25.0f);
    // Values outside the range are accepted and clamped, so the call returns true: -120 is stored
    // as -80, and 12 below is stored as 0, which means a parameter can lower the sound but not
    // boost it.
    EXPECT_TRUE(mixer.SetFloat("BGVolume", -120.0f));
    ASSERT_TRUE(mixer.GetFloat("BGVolume", value));
    EXPECT_EQ(value, -80.0f);
    EXPECT_TRUE(mixer.SetFloat("MasterVolume", 12.0f));
    ASSERT_TRUE(mixer.GetFloat("MasterVolume", value));
    EXPECT_EQ(value, 0.0f);

    EXPECT_FALSE(mixer.SetFloat("Volume", -10.0f));
    EXPECT_FALSE(mixer.GetFloat("mastervolume", value)) << "names are exact";
    // NaN has to be refused by a check of its own, as it compares false with both ends of the
    // range and cannot be clamped in a meaningful way.
    EXPECT_FALSE(mixer.SetFloat("SFXVolume", std::numeric_limits<float>::quiet_NaN()));
    ASSERT_TRUE(mixer.GetFloat("SFXVolume", value));
    EXPECT_EQ(value, -25.0f) << "a refused value changes nothing";

    // Each group hears the master and its own parameter, never the other group's.
    EXPECT_NEAR(mixer.GroupGain(AudioGroup::Sfx), DecibelsToGain(-25.0f), 1e-6f);
    // The music parameter still stands at its floor of -80 from above, so the gain is exactly zero
    // although the master is at full.
    EXPECT_EQ(mixer.GroupGain(AudioGroup::Music), 0.0f);
    // With the music back at full, the master alone decides its gain: -6.0206 dB is a factor of
    // 0.5.
    mixer.SetFloat("BGVolume", 0.0f);
    mixer.SetFloat("MasterVolume", -6.0206f);
    EXPECT_NEAR(mixer.GroupGain(AudioGroup::Music), 0.5f, 1e-5f);
    // Decibels add where gains multiply: -6.0206 and -25 make about -31 dB, or 0.5 times 0.0562.
    EXPECT_NEAR(mixer.GroupGain(AudioGroup::Sfx), 0.5f * DecibelsToGain(-25.0f), 1e-6f);
    // A silent master silences both groups exactly, whatever their own parameters hold.
    mixer.SetFloat("MasterVolume", -80.0f);
    EXPECT_EQ(mixer.GroupGain(AudioGroup::Music), 0.0f);
    EXPECT_EQ(mixer.GroupGain(AudioGroup::Sfx), 0.0f);
}

TEST_F(Mixer, SnapshotsAreFoundByNameAndTheMixerRestsInBGPlay) {
    EXPECT_EQ(mixer.CurrentSnapshot().Name(), "BGPlay");
    EXPECT_EQ(Snapshot("SFX").Name(), "SFX");
    EXPECT_EQ(Snapshot("BGPlay").Name(), "BGPlay");
    // Snapshot names match by exact case, and an unknown or empty name gives an empty result.
    EXPECT_FALSE(mixer.FindSnapshot("sfx"));
    EXPECT_FALSE(mixer.FindSnapshot(""));
    EXPECT_EQ(mixer.SnapshotLevel(AudioGroup::Music), 0.0f);
    EXPECT_EQ(mixer.SnapshotLevel(AudioGroup::Sfx), 0.0f);
}

// Half a second at 60 frames a second is 30 frames, so the music is halfway after 15, still moving
// after 29 and done on the 30th.
TEST_F(Mixer, TransitionMovesTheGroupLevelsEvenlyThroughWholeFrames) {
    Runtime runtime;  // virtual clock, 60 frames a second
    Snapshot("SFX").TransitionTo(0.5);
    // The destination becomes the current snapshot at once, while the levels still stand at their
    // old values.
    EXPECT_EQ(mixer.CurrentSnapshot().Name(), "SFX");
    EXPECT_TRUE(mixer.IsTransitioning());
    EXPECT_EQ(mixer.SnapshotLevel(AudioGroup::Music), 0.0f) << "moves from the next frame on";
    // Starting the transition has put an object of this name into the runtime. It must be
    // persistent, so that the transition does not depend on the objects of one scene.
    ObjectRef runner = runtime.FindObject("AudioMixer");
    ASSERT_TRUE(runner);
    EXPECT_TRUE(runtime.IsPersistent(*runner.Get()));

    runtime.RunFrames(15);
    EXPECT_NEAR(mixer.SnapshotLevel(AudioGroup::Music), kSfxMusicDuck / 2, 1e-4f);
    EXPECT_EQ(mixer.SnapshotLevel(AudioGroup::Sfx), 0.0f) << "effects keep their level";
    // The level counts as decibels in the group's gain: -3 dB is a factor of about 0.71.
    EXPECT_NEAR(mixer.GroupGain(AudioGroup::Music), DecibelsToGain(kSfxMusicDuck / 2), 1e-5f);
    // Stops one frame short of the end, to catch a transition that finishes early.
    runtime.RunFrames(14);
    EXPECT_TRUE(mixer.IsTransitioning());
    runtime.RunFrame();
    EXPECT_FALSE(mixer.IsTransitioning());
    EXPECT_EQ(mixer.SnapshotLevel(AudioGroup::Music), kSfxMusicDuck) << "ends exactly on its level";

    // Exposed parameters are the player's and stay out of snapshots.
    mixer.SetFloat("BGVolume", -10.0f);
    // 0.01 s is shorter than one frame of 1/60 s, so the first frame already covers the whole way.
    Snapshot("BGPlay").TransitionTo(0.01);
    runtime.RunFrame();
    EXPECT_EQ(mixer.SnapshotLevel(AudioGroup::Music), 0.0f) << "a 0.01 s transition takes one frame";
    float bg = 0.0f;
    mixer.GetFloat("BGVolume", bg);
    EXPECT_EQ(bg, -10.0f);
}

// The music has come down to -3 when the second transition starts. Halfway from -3 to 0 is -1.5, a
// quarter of the full duck; a start from the first transition's goal of -6 would give -3 here.
TEST_F(Mixer, ALaterTransitionTakesOverFromWhereTheFirstGotTo) {
    Runtime runtime;
    Snapshot("SFX").TransitionTo(0.5);
    runtime.RunFrames(15);
    Snapshot("BGPlay").TransitionTo(0.5);
    runtime.RunFrames(15);
    EXPECT_NEAR(mixer.SnapshotLevel(AudioGroup::Music), kSfxMusicDuck / 4, 1e-4f);
    // The second transition takes its own full 30 frames, however short the distance left to
    // cover.
    runtime.RunFrames(15);
    EXPECT_EQ(mixer.SnapshotLevel(AudioGroup::Music), 0.0f);
    EXPECT_EQ(mixer.CurrentSnapshot().Name(), "BGPlay");
}

TEST_F(Mixer, TransitionIsImmediateWithNoTimeOrNoClock) {
    {
        // The inner scope ends the runtime before the checks that follow it.
        Runtime runtime;
        // A time of zero takes effect inside the call, without a frame being run.
        Snapshot("SFX").TransitionTo(0.0);
        EXPECT_FALSE(mixer.IsTransitioning());
        EXPECT_EQ(mixer.SnapshotLevel(AudioGroup::Music), kSfxMusicDuck);

        // A runtime that ends mid-way leaves the mixer where it was going, not stuck.
        Snapshot("BGPlay").TransitionTo(1.0);
        // Three of 60 frames leave the music near the ducked level, so the 0 read after the scope
        // can only come from the runtime's end completing the move.
        runtime.RunFrames(3);
    }
    EXPECT_FALSE(mixer.IsTransitioning());
    EXPECT_EQ(mixer.SnapshotLevel(AudioGroup::Music), 0.0f);

    // The mixer rests at BGPlay here, so the ducked level below shows that the call itself made
    // the jump.
    Snapshot("SFX").TransitionTo(0.5);  // no runtime at all
    EXPECT_FALSE(mixer.IsTransitioning());
    EXPECT_EQ(mixer.SnapshotLevel(AudioGroup::Music), kSfxMusicDuck);
}

// The names and levels are the game's: another game's settings give another mixer.
TEST_F(Mixer, AnotherGamesSettingsGiveItsOwnNamesAndLevels) {
    std::string error;
    // The document maps the mixer's fixed roles (master, effects, music) to names of the game's
    // choice. Configuring also moves the mixer to the resting snapshot, so Calm's -3 applies with
    // no transition.
    ASSERT_TRUE(mixer.Configure(nlohmann::json::parse(R"({
        "parameters": {"master": "All", "effects": "Fx", "music": "Tunes"},
        "snapshots": [{"name": "Calm", "music": -3, "effects": -1}, {"name": "Boss", "music": 0, "effects": -10}],
        "restingSnapshot": "Calm"
    })"),
                                "audio.json", error))
        << error;
    EXPECT_EQ(mixer.CurrentSnapshot().Name(), "Calm");
    EXPECT_EQ(mixer.SnapshotLevel(AudioGroup::Music), -3.0f) << "starts at rest";
    // The new names replace the old ones and are not added to them.
    EXPECT_FALSE(mixer.FindSnapshot(MixerNames::SfxSnapshot));
    EXPECT_FALSE(mixer.SetFloat(MixerNames::SfxVolume, -10.0f));
    EXPECT_TRUE(mixer.SetFloat("Fx", -10.0f));
    // No runtime exists in this test, and a time of zero needs none.
    Snapshot("Boss").TransitionTo(0);
    EXPECT_EQ(mixer.SnapshotLevel(AudioGroup::Sfx), -10.0f);
    // The mixer outlives this test, so the settings the other tests rely on are loaded again, and
    // the check below proves it.
    ASSERT_TRUE(mixer.Load(error)) << error;
    EXPECT_TRUE(mixer.FindSnapshot(MixerNames::SfxSnapshot)) << "the shipped settings are back";
}

TEST_F(Mixer, ABadSettingsDocumentIsOneLineAndChangesNothing) {
    // A valid parameters block, shared by the cases whose fault lies further on, so that the
    // reader gets past it.
    const std::string parameters = R"("parameters": {"master": "M", "effects": "E", "music": "B"})";
    // The checks run in the order parameters, snapshots, resting snapshot, and the first fault
    // ends them. The first case also has an empty snapshot list, yet just the missing parameters
    // are reported.
    const std::pair<std::string, const char*> cases[] = {
        {R"({"snapshots": [], "restingSnapshot": "A"})", "$.parameters: missing"},
        {R"({"parameters": {"master": "M", "effects": "M", "music": "B"}})",
         "$.parameters.effects: names the same parameter as \"master\""},
        {"{" + parameters + R"(, "snapshots": [], "restingSnapshot": "A"})", "$.snapshots: names no snapshots"},
        {"{" + parameters + R"(, "snapshots": [{"name": "A", "music": 3, "effects": 0}], "restingSnapshot": "A"})",
         "$.snapshots[0].music: 3 is out of range (-80 to 0)"},
        {"{" + parameters +
             R"(, "snapshots": [{"name": "A", "music": 0, "effects": 0}, {"name": "A", "music": 0, "effects": 0}], "restingSnapshot": "A"})",
         "$.snapshots[1].name: repeats the snapshot \"A\""},
        {"{" + parameters + R"(, "snapshots": [{"name": "A", "music": 0, "effects": 0}], "restingSnapshot": "B"})",
         "$.restingSnapshot: names no snapshot of the list: \"B\""},
    };
    for (const auto& [text, expected] : cases) {
        std::string error;
        EXPECT_FALSE(mixer.Configure(nlohmann::json::parse(text), "audio.json", error)) << text;
        // The whole text is compared, so a second fault or an extra line in the message would fail
        // the test.
        EXPECT_EQ(error, std::string("audio.json: ") + expected);
    }
    // Found after six refused documents: a document must be checked completely before it replaces
    // anything.
    EXPECT_TRUE(mixer.FindSnapshot(MixerNames::BgPlaySnapshot)) << "the mixer kept its snapshots";
}
