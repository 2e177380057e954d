/*
 * Plays sounds through a real AudioDevice on SDL's disk driver and checks both what the sources
 * report and what lands in the output file. The fixture points SDL at a temporary file before a
 * test opens its device, and RunUntil keeps frames going while the sound plays in real time. The
 * last two tests cover having no device and opening a second one. The mixer is a single shared
 * object, so tests reset it to keep volumes from leaking into each other.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_mixer_runner.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_library.h"
#include "engine/audio/decibels.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "tests/engine/audio/audio_env.h"

using namespace Engine;

// How far settings/audio.json has the "SFX" snapshot lower the music.
constexpr float kSfxMusicDuck = -6.0f;
using AudioTest::ScopedEnv;
using AudioTest::TempDir;

namespace {

// SDL's disk driver writes the mixed output, in real time, to the file SDL_DISKAUDIOFILE
// names: what a player would hear, as 16-bit stereo samples.
class DiskOutput : public ::testing::Test {
protected:
    void SetUp() override { AudioMixer::Instance().Reset(); }
    void TearDown() override { AudioMixer::Instance().Reset(); }

    // Runs frames, as the game does, until `done` or `limit` of real time has passed.
    template <class Done>
    std::chrono::duration<double> RunUntil(Done done, std::chrono::duration<double> limit = std::chrono::seconds(3)) {
        // Uses the real clock and not the game's, because the device plays at its own pace. The
        // limit keeps a sound that never ends from hanging the test.
        const auto start = std::chrono::steady_clock::now();
        while (!done() && std::chrono::steady_clock::now() - start < limit) {
            runtime.RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // A timeout returns in the same way as success, so callers that need the difference must
        // check the condition again.
        return std::chrono::steady_clock::now() - start;
    }
    void RunFor(std::chrono::milliseconds time) {
        RunUntil([] { return false; }, time);
    }

    // Reads the file as samples in host byte order. The division drops an odd last byte, and an
    // empty or absent file gives an empty list.
    std::vector<std::int16_t> Output() const {
        std::ifstream in(outputFile, std::ios::binary);
        std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::vector<std::int16_t> samples(bytes.size() / 2);
        std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
        return samples;
    }

    // The runtime owns the object, so the reference is good only until that object or the runtime
    // is destroyed.
    AudioSource& MakeSource(const char* name, AudioGroup group = AudioGroup::Sfx) {
        AudioSource& source = runtime.CreateObject(name)->AddComponent<AudioSource>();
        source.outputGroup = group;
        return source;
    }

    // The order of these members matters. The path needs the folder, and the variables need the
    // path. Destruction runs backwards, so the clips and the runtime go first, then the
    // environment is restored, and the folder goes last. A device is local to a test and is closed
    // before all of them.
    TempDir temp;
    std::filesystem::path outputFile = temp.Path() / "output.raw";
    ScopedEnv driver{"SDL_AUDIODRIVER", "disk"};
    ScopedEnv file{"SDL_DISKAUDIOFILE", outputFile.string()};
    Runtime runtime;
    ClipLibrary clips{BRIKOLT_TEST_AUDIO_DIR};
};

int Loudest(const std::vector<std::int16_t>& samples) {
    int loudest = 0;
    // Widened to int before abs, because the magnitude of -32768 does not fit in 16 bits.
    for (std::int16_t s : samples) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
    return loudest;
}

}  // namespace

TEST_F(DiskOutput, AnEffectIsHeardUnlessItsGroupOrTheMasterIsSilent) {
    struct Case {
        const char* name;
        const char* parameter;  // set to -80 dB, or none
        AudioGroup group;
        bool heard;
    };
    const Case cases[] = {
        {"everything at full", nullptr, AudioGroup::Sfx, true},
        {"master silent", "MasterVolume", AudioGroup::Sfx, false},
        {"effects silent", "SFXVolume", AudioGroup::Sfx, false},
        {"music silent, effects heard", "BGVolume", AudioGroup::Sfx, true},
        {"music silent", "BGVolume", AudioGroup::Music, false},
        {"effects silent, music heard", "SFXVolume", AudioGroup::Music, true},
    };
    AudioSource& source = MakeSource("speaker");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the previous case's silent parameter, so each case has at most one thing turned
        // down.
        AudioMixer::Instance().Reset();
        if (c.parameter) AudioMixer::Instance().SetFloat(c.parameter, kSilentDecibels);
        source.outputGroup = c.group;
        // The counter is static and keeps running from one device to the next, so only the
        // difference belongs to this case.
        const std::uint64_t audibleBefore = AudioDevice::AudibleMixes();
        {
            // The device lives in its own block so that it is closed before the file is read. Each
            // case opens a new one that starts the file afresh; otherwise the silent cases would
            // still find the samples of an earlier loud one.
            AudioDevice device;
            ASSERT_TRUE(device.IsOpen());
            EXPECT_EQ(device.DriverName(), "disk");
            source.PlayOneShot(clips.Get("drop"));
            // Holds for the silent cases too: a muted sound still runs for its length, which is
            // what the wait below depends on.
            EXPECT_TRUE(source.IsPlaying());
            RunUntil([&] { return !source.IsPlaying(); });
            RunFor(std::chrono::milliseconds(60));  // the last buffers reach the file
        }
        const std::vector<std::int16_t> samples = Output();
        // 11025 stereo samples are about 5500 frames, or an eighth of a second at 44100 Hz. That
        // is well below the expected amount, but it rules out an empty file, in which the loudest
        // sample would be 0 as well.
        ASSERT_GT(samples.size(), 44100u / 4) << "about a third of a second was written";
        const std::uint64_t audible = AudioDevice::AudibleMixes() - audibleBefore;
        if (c.heard) {
            EXPECT_GT(Loudest(samples), 1000);
            EXPECT_GE(audible, 5u) << "the drop spans about thirteen mixes of 1024 frames, its tail fading out";
        } else {
            EXPECT_EQ(Loudest(samples), 0);
            EXPECT_EQ(audible, 0u) << "silence is not counted";
        }
    }
}

TEST_F(DiskOutput, SourcesPlayLoopPauseAndStop) {
    AudioDevice device;
    ASSERT_TRUE(device.IsOpen());
    AudioSource& source = MakeSource("effects");
    const auto drop = clips.Get("drop");
    ASSERT_TRUE(drop);

    // A one-shot ends by itself, after about its length.
    source.PlayOneShot(drop);
    // The time is checked only from below: 80% of 0.3 s is 0.24 s. A slow machine may take longer,
    // and the IsPlaying check catches a wait that ran into its limit.
    const auto took = RunUntil([&] { return !source.IsPlaying(); });
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_GT(took.count(), drop->Length() * 0.8);

    // A looped clip goes on past its length until stopped.
    source.clip = drop;
    source.loop = true;
    source.Play();
    // Length is in seconds, so times 2000 gives twice the clip's length in milliseconds, 600 for
    // this one. An unlooped clip would have ended by then.
    RunFor(std::chrono::milliseconds(static_cast<int>(drop->Length() * 2000)));
    EXPECT_TRUE(source.IsPlaying());

    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(source.IsPaused());
    source.UnPause();
    EXPECT_TRUE(source.IsPlaying());

    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FALSE(source.IsPaused());

    // A disabled source falls silent and will not start.
    source.Play();
    source.SetEnabled(false);
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    source.PlayOneShot(drop);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(DiskOutput, TheGamePauseHoldsWhatPlaysAndResumesOnlyThat) {
    AudioDevice device;
    ASSERT_TRUE(device.IsOpen());
    AudioMixerRunner::Find();
    const auto drop = clips.Get("drop");
    AudioSource& music = MakeSource("music", AudioGroup::Music);
    AudioSource& held = MakeSource("held");
    for (AudioSource* s : {&music, &held}) {
        // Both are looped, so a source found not playing was paused and did not simply reach the
        // end of its short clip.
        s->clip = drop;
        s->loop = true;
        s->Play();
    }
    held.Pause();  // paused by its own source before the game pause

    // The pause is held under a name, and the same name releases it below. Frames have to run
    // after each change before the sources are checked.
    runtime.Time().SetPaused("ad", true);
    RunFor(std::chrono::milliseconds(50));
    EXPECT_TRUE(music.IsPaused()) << "the game underneath the pause is silent";
    // Created and started while the game is paused, so it was not among the sounds that the pause
    // stopped.
    AudioSource& click = MakeSource("click");
    click.clip = drop;
    click.loop = true;
    click.Play();
    RunFor(std::chrono::milliseconds(50));
    EXPECT_TRUE(click.IsPlaying()) << "a sound started over the pause plays";

    runtime.Time().SetPaused("ad", false);
    RunFor(std::chrono::milliseconds(50));
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_TRUE(held.IsPaused()) << "the pause ending does not undo its source's own pause";
    EXPECT_TRUE(click.IsPlaying());
}

TEST_F(DiskOutput, AnEndedSoundNeverReachesTheSoundThatTookItsChannel) {
    AudioDevice device;
    AudioSource& first = MakeSource("first");
    AudioSource& second = MakeSource("second");
    first.PlayOneShot(clips.Get("drop"));
    RunUntil([&] { return !first.IsPlaying(); });

    second.clip = clips.Get("drop");
    // Looped so that it cannot end by itself: if it is silent below, the first source's calls
    // caused it.
    second.loop = true;
    second.Play();  // takes the channel the first one's sound has left
    EXPECT_FALSE(first.IsPlaying());
    // The first source's sound is over, so neither call may touch the channel it used. Stop would
    // silence the second source, and the zero volume must stay with the first.
    first.Stop();
    first.SetVolume(0.0f);
    EXPECT_TRUE(second.IsPlaying()) << "the first source's stale sound id stopped the second's";
    EXPECT_EQ(second.Volume(), 1.0f);
}

TEST(NoAudioDevice, EverythingIsANoOpAndItIsSaidOnce) {
    AudioMixer::Instance().Reset();
    // Names no SDL driver, so opening the device fails. The log capture starts before the device
    // is made, to catch its one message.
    ScopedEnv driver{"SDL_AUDIODRIVER", "bogus"};
    Log::Capture log;
    Runtime runtime;
    AudioDevice device;
    EXPECT_FALSE(device.IsOpen());
    EXPECT_FALSE(AudioDevice::IsAnyOpen());
    EXPECT_TRUE(device.DriverName().empty());
    // Has to be an assertion that ends the test, because the next check reads the first line.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("no audio device")) << log.Lines()[0];
    EXPECT_TRUE(log.Contains("silent"));

    // Clips still load and know their length: timing that depends on it goes on.
    ClipLibrary clips{BRIKOLT_TEST_AUDIO_DIR};
    const auto complete = clips.Get("complete");
    ASSERT_TRUE(complete);
    EXPECT_NEAR(complete->Length(), 1.6, 1e-4);

    AudioSource& source = runtime.CreateObject("sound")->AddComponent<AudioSource>();
    source.clip = clips.Get("background");
    source.loop = true;
    source.Play();
    source.PlayOneShot(complete);
    source.SetVolume(0.5f);
    EXPECT_EQ(source.Volume(), 0.5f);
    EXPECT_FALSE(source.IsPlaying());
    source.Pause();
    source.UnPause();
    source.Stop();
    AudioMixer::Instance().SetFloat("MasterVolume", -20.0f);
    // The transition takes 0.01 s of frame time, so the three frames below are enough to finish it
    // and reach the full -6 dB even without a device.
    AudioMixer::Instance().FindSnapshot("SFX")->TransitionTo(0.01);
    runtime.RunFrames(3);
    EXPECT_EQ(AudioMixer::Instance().SnapshotLevel(AudioGroup::Music), kSfxMusicDuck)
        << "the mixer keeps its state for when sound comes back";
    // Removing a source while no device is open must stay as quiet as the calls above; the line
    // count after this frame covers it.
    runtime.Destroy(source.ObjectHandle());
    runtime.RunFrame();
    EXPECT_EQ(log.Lines().size(), 1u) << "nothing more is said";
    // This test does not use the fixture, so it must put the shared mixer back itself.
    AudioMixer::Instance().Reset();
}

TEST(NoAudioDevice, ASecondDeviceStaysSilentWhileTheFirstIsOpen) {
    TempDir temp;
    ScopedEnv driver{"SDL_AUDIODRIVER", "disk"};
    ScopedEnv file{"SDL_DISKAUDIOFILE", (temp.Path() / "output.raw").string()};
    AudioDevice first;
    ASSERT_TRUE(first.IsOpen());
    // Starts after the first device is open, so the captured lines come from the second one.
    Log::Capture log;
    {
        AudioDevice second;
        EXPECT_FALSE(second.IsOpen());
        EXPECT_TRUE(log.Contains("already open"));
    }
    EXPECT_TRUE(first.IsOpen());
    EXPECT_TRUE(AudioDevice::IsAnyOpen()) << "closing the second left the first alone";
}
