/*
 * Checks that clips are found by name, shared, and measured from their file headers, and that bad
 * names and bad files are refused with a reason. The helpers below put together small WAV files
 * byte by byte, from chunks up to the RIFF wrapper, so that each case can break one part of the
 * format. Ogg cases start from a really encoded tone and damage copies of it. Files go into a
 * temporary folder that belongs to the test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_dir.h"
#include "engine/audio/clip_library.h"
#include "engine/log.h"
#include "tests/engine/audio/audio_env.h"
#include "tools/synth/ogg_writer.h"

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
    // The broken file lies one level above the folder the first library gets. The name "../broken"
    // would therefore reach an existing file if it were simply joined to the path.
    TempDir temp;
    { std::ofstream(temp.Path() / "broken.ogg") << "not a sound"; }
    std::filesystem::create_directories(temp.Path() / "inner");
    ClipLibrary clips{temp.Path() / "inner"};
    Log::Capture log;
    // Six requests give five log lines: each of the five different names is reported once, and the
    // repeated one is refused in silence.
    for (const char* name : {"../broken", "/etc/passwd", "", "a.b", "missing", "missing"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(clips.Get(name));
    }
    EXPECT_EQ(log.Lines().size(), 5u) << "a second ask for \"missing\" says nothing";
    EXPECT_TRUE(log.Contains("missing.ogg"));

    // Asked for by its plain name from its own folder, the same file gets past the name check and
    // is refused for its content instead.
    ClipLibrary outer{temp.Path()};
    EXPECT_FALSE(outer.Get("broken"));
    EXPECT_TRUE(log.Contains("broken.ogg: neither an Ogg Vorbis nor a WAV file"));
}

namespace {

// Appends the lowest byte first, as RIFF requires, whatever the host's own byte order: 0x12345678
// becomes 78 56 34 12.
void Put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void Put16(std::string& out, std::uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}
// Writes id, size and body, and pads an odd body with one zero byte that the size does not count:
// "abc" gives size 3 but takes 12 bytes in all. A non-zero claimed replaces the true size, to
// imitate a file that was cut off. The id must have four characters.
std::string Chunk(const std::string& id, const std::string& body, std::uint32_t claimed = 0) {
    std::string out = id;
    Put32(out, claimed ? claimed : static_cast<std::uint32_t>(body.size()));
    out += body;
    if (body.size() % 2) out += '\0';
    return out;
}
// Builds the fmt chunk. block is the bytes of one frame over all channels, so the sample width
// follows from it: 8 bytes for 2 channels gives 32 bits. channels must not be zero. In the
// extensible form the tag field holds 0xFFFE, and the real tag moves into the first two bytes of
// the 16-byte subformat at the end.
std::string Format(std::uint16_t tag, std::uint16_t channels, std::uint32_t hz, std::uint16_t block, bool extensible) {
    std::string fmt;
    Put16(fmt, extensible ? 0xFFFE : tag);
    Put16(fmt, channels);
    Put32(fmt, hz);
    Put32(fmt, hz * block);
    Put16(fmt, block);
    Put16(fmt, static_cast<std::uint16_t>(8 * block / channels));
    if (extensible) {
        // Size of the extension that follows: 2 bytes of valid bits, 4 of channel mask and 16 of
        // subformat. The last 14 bytes are filler, so the loader has to decide by the tag alone.
        Put16(fmt, 22);
        Put16(fmt, static_cast<std::uint16_t>(8 * block / channels));
        Put32(fmt, 3);
        Put16(fmt, tag);
        fmt += std::string(14, '\x10');
    }
    return Chunk("fmt ", fmt);
}
// The size field counts everything after itself, which is the four letters "WAVE" plus the chunks.
std::string Riff(const std::string& chunks) {
    std::string out = "RIFF";
    Put32(out, static_cast<std::uint32_t>(4 + chunks.size()));
    return out + "WAVE" + chunks;
}

}  // namespace

// The length comes from the header alone; the samples are not read until a device plays them.
TEST(AudioClip, LengthFromTheHeaderOfEveryPlainEncodingAndOneLineForTheRest) {
    TempDir temp;
    struct Case {
        const char* name;
        std::string bytes;
        double seconds;  // < 0: refused, with this reason
        const char* reason;
    };
    // 16000 bytes are one second of 16-bit mono at 8000 Hz, and half a second when a frame takes 4
    // bytes.
    const std::string second16(8000 * 2, '\0');
    // Length is data bytes / block / rate. The float case has 16000 / 8 = 2000 frames at 4000 Hz,
    // so 0.5 s, and is found only if the pad byte after "abc" is skipped. The cut case claims
    // 16000 bytes but holds 4000, and the bytes really there count: 4000 / 2 / 8000 = 0.25 s.
    const Case cases[] = {
        {"pcm", Riff(Format(1, 1, 8000, 2, false) + Chunk("data", second16)), 1.0, ""},
        {"float stereo, odd chunk first",
         Riff(Chunk("LIST", "abc") + Format(3, 2, 4000, 8, false) + Chunk("data", std::string(4000 * 8 / 2, '\0'))),
         0.5, ""},
        {"extensible pcm", Riff(Format(1, 2, 8000, 4, true) + Chunk("data", second16)), 0.5, ""},
        {"header past a long chunk",
         Riff(Chunk("LIST", std::string(3001, 'x')) + Format(1, 1, 8000, 2, false) + Chunk("data", second16)), 1.0, ""},
        {"mu-law", Riff(Format(7, 1, 8000, 1, false) + Chunk("data", std::string(2000, '\0'))), 0.25, ""},
        {"cut short", Riff(Format(1, 1, 8000, 2, false) + Chunk("data", std::string(4000, '\0'), 16000)), 0.25, ""},
        {"adpcm", Riff(Format(2, 1, 8000, 256, false) + Chunk("data", second16)), -1,
         "encoding 2 is not plain samples"},
        {"no data", Riff(Format(1, 1, 8000, 2, false)), -1, "no data chunk"},
        {"no fmt", Riff(Chunk("data", second16)), -1, "no fmt chunk"},
        {"no rate", Riff(Format(1, 1, 0, 2, false) + Chunk("data", second16)), -1, "no samples"},
        {"text", "RIFF but not a sound at all", -1, "no RIFF WAVE header"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases reuse one path. The stream lives in its own block, so it is flushed and closed
        // before Load opens the file.
        const auto file = temp.Path() / "clip.wav";
        { std::ofstream(file, std::ios::binary) << c.bytes; }
        std::string error;
        const auto clip = AudioClip::Load(file, error);
        if (c.seconds < 0) {
            EXPECT_FALSE(clip);
            EXPECT_EQ(error, file.string() + ": not a WAV file (" + c.reason + ")");
        } else {
            ASSERT_TRUE(clip) << error;
            EXPECT_NEAR(clip->Length(), c.seconds, 1e-9);
        }
    }
}

// An Ogg Vorbis file's length comes from its first and last pages; a file that only looks like
// one says what it lacks.
TEST(AudioClip, OggLengthFromItsLastPageAndOneLineForAFileThatIsNotOne) {
    TempDir temp;
    using Zorvik::Brikolt::Synth::EncodeOgg;
    using Zorvik::Brikolt::Synth::SampleBuffer;
    SampleBuffer tone = SampleBuffer::Silence(3.0);  // more pages than the longest page's reach
    for (std::size_t i = 0; i < tone.samples.size(); ++i) tone.samples[i] = 0.5f * std::sin(0.05f * i);
    const std::vector<std::uint8_t> ogg = EncodeOgg(tone, 0.3f);
    ASSERT_FALSE(ogg.empty());
    // An Ogg page header is 27 fixed bytes plus one byte per segment. The first page has a single
    // segment, so its packet starts at offset 28.
    std::string idOnly(ogg.begin(), ogg.begin() + 28);  // a page header and no packet
    std::string noRate(ogg.begin(), ogg.end());
    // Clears the sample rate. In the Vorbis identification packet it follows the type byte,
    // "vorbis", a 4-byte version and the channel byte: 1 + 6 + 4 + 1 = 12.
    noRate[28 + 12] = noRate[28 + 13] = noRate[28 + 14] = noRate[28 + 15] = '\0';
    struct Case {
        const char* name;
        std::string bytes;
        double seconds;  // < 0: refused, with this reason
        const char* reason;
    };
    const Case cases[] = {
        {"three seconds", std::string(ogg.begin(), ogg.end()), 3.0, ""},
        {"short", std::string(ogg.begin(), ogg.end()).substr(0, 40), -1, "no Vorbis identification header"},
        {"no packet", idOnly, -1, "no Vorbis identification header"},
        {"no rate", noRate, -1, "no samples"},
        {"a page header of another codec", "OggS" + std::string(60, '\0'), -1, "no Vorbis identification header"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = temp.Path() / "clip.ogg";
        { std::ofstream(file, std::ios::binary) << c.bytes; }
        std::string error;
        const auto clip = AudioClip::Load(file, error);
        if (c.seconds < 0) {
            EXPECT_FALSE(clip);
            EXPECT_EQ(error, file.string() + ": not an Ogg Vorbis file (" + c.reason + ")");
        } else {
            ASSERT_TRUE(clip) << error;
            EXPECT_NEAR(clip->Length(), c.seconds, 1e-9);
            EXPECT_EQ(clip->Channels(), 1);
        }
    }
}

TEST(AudioDir, FollowsTheEnvironmentWhenSet) {
    const std::filesystem::path built = BRIKOLT_TEST_AUDIO_DIR;
    {
        // The inner block ends before the next override is made, so each ScopedEnv puts back what
        // it found in the right order.
        ScopedEnv unset{"BRIKOLT_AUDIO_DIR", ""};
        EXPECT_EQ(AudioDir(), built) << "an empty override is no override";
    }
    ScopedEnv set{"BRIKOLT_AUDIO_DIR", "/opt/brikolt/audio"};
    EXPECT_EQ(AudioDir(), "/opt/brikolt/audio");
    EXPECT_EQ(ClipLibrary().Folder(), "/opt/brikolt/audio");
}
