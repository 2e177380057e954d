#include <gtest/gtest.h>

#include <fstream>

#include "engine/audio/audio_dir.h"
#include "engine/audio/clip_library.h"
#include "engine/log.h"
#include "tests/engine/audio/audio_env.h"

using namespace Engine;
using AudioTest::ScopedEnv;
using AudioTest::TempDir;

TEST(ClipLibrary, LoadsTheBuiltSoundsByNameAndSharesThem) {
    ClipLibrary clips{BRIKOLT_TEST_AUDIO_DIR};
    struct Case {
        const char* name;
        double seconds;
    };
    const Case cases[] = {{"complete", 1.6}, {"complete_intro", 0.7}, {"fail", 1.0},       {"drop", 0.3},
                          {"unscrew", 0.35}, {"screw_in", 0.3},       {"background", 24.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto clip = clips.Get(c.name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->Name(), c.name);
        EXPECT_NEAR(clip->Length(), c.seconds, 1e-4);
        EXPECT_EQ(clip->Frequency(), 44100);
        EXPECT_EQ(clip->Channels(), 1);
        EXPECT_EQ(clips.Get(c.name), clip) << "read once, then shared";
    }
}

TEST(ClipLibrary, RefusesNamesThatLeaveItsFolderAndReportsEachFailureOnce) {
    TempDir temp;
    { std::ofstream(temp.Path() / "broken.wav") << "not a sound"; }
    std::filesystem::create_directories(temp.Path() / "inner");
    ClipLibrary clips{temp.Path() / "inner"};
    Log::Capture log;
    for (const char* name : {"../broken", "/etc/passwd", "", "a.b", "missing", "missing"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(clips.Get(name));
    }
    EXPECT_EQ(log.Lines().size(), 5u) << "a second ask for \"missing\" says nothing";
    EXPECT_TRUE(log.Contains("missing.wav"));

    ClipLibrary outer{temp.Path()};
    EXPECT_FALSE(outer.Get("broken"));
    EXPECT_TRUE(log.Contains("broken.wav: not a WAV file"));
}

TEST(AudioDir, FollowsTheEnvironmentWhenSet) {
    const std::filesystem::path built = BRIKOLT_TEST_AUDIO_DIR;
    {
        ScopedEnv unset{"BRIKOLT_AUDIO_DIR", ""};
        EXPECT_EQ(AudioDir(), built) << "an empty override is no override";
    }
    ScopedEnv set{"BRIKOLT_AUDIO_DIR", "/opt/brikolt/audio"};
    EXPECT_EQ(AudioDir(), "/opt/brikolt/audio");
    EXPECT_EQ(ClipLibrary().Folder(), "/opt/brikolt/audio");
}
