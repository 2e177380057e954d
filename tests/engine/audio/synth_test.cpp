/*
 * Checks the synthesized sounds twice over: as sample buffers made in memory, and as the encoded
 * files in BRIKOLT_TEST_AUDIO_DIR, which must be there before the tests run. The list from
 * SoundFiles() drives the sound tests, giving a file name, length, quality, loop flag and a
 * function that makes the samples. Made keeps one buffer per file name for the whole process, so
 * tests share them and see them as const.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "tools/synth/ogg_writer.h"
#include "tools/synth/sample_buffer.h"
#include "tools/synth/sound_files.h"
#include "tools/synth/wav_writer.h"

using namespace Zorvik::Brikolt::Synth;

namespace {

// Little-endian: bytes 44 AC 00 00 read as 0xAC44, which is 44100. The top byte is widened to
// unsigned first, because a uint8_t promotes to int and a value of 0x80 or more shifted by 24
// would run into the sign bit. The caller keeps at + 3 inside the vector.
std::uint32_t Read32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t Read16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
// Compares exactly four bytes, so a tag needs four characters; hence the trailing space in "fmt ".
bool TagAt(const std::vector<std::uint8_t>& b, std::size_t at, const char* tag) {
    return std::memcmp(&b[at], tag, 4) == 0;
}

// A file that cannot be opened gives an empty vector, not an error, so a missing file shows up as
// a mismatch in the byte comparison.
std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each sound made once per run: the music takes a while in a sanitised build.
const SampleBuffer& Made(const SoundFile& file) {
    // Inserting into a std::map leaves references to its other elements valid, so a buffer handed
    // out earlier survives later sounds being added.
    static std::map<std::string, SampleBuffer> made;
    auto it = made.find(file.fileName);
    if (it == made.end()) it = made.emplace(file.fileName, file.make()).first;
    return it->second;
}

}  // namespace

TEST(Synth, AWavFileHasAValidHeaderAndItsExactLength) {
    const SampleBuffer buffer = SampleBuffer::Silence(0.25);
    const std::vector<std::uint8_t> wav = EncodeWav(buffer);
    // Stops here on a short result, since the reads below do not check their bounds.
    ASSERT_GE(wav.size(), kWavHeaderBytes);
    // At 44100 frames a second, 0.25 s is 11025 frames, or 22050 bytes of 16-bit mono.
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(FramesIn(0.25) * 2);
    EXPECT_TRUE(TagAt(wav, 0, "RIFF"));
    // The RIFF size leaves out its own tag and size field: 44 header bytes less 8 gives 36, plus
    // the data.
    EXPECT_EQ(Read32(wav, 4), 36 + dataBytes);
    EXPECT_TRUE(TagAt(wav, 8, "WAVE"));
    EXPECT_TRUE(TagAt(wav, 12, "fmt "));
    EXPECT_EQ(Read32(wav, 16), 16u);
    EXPECT_EQ(Read16(wav, 20), 1u) << "PCM";
    EXPECT_EQ(Read16(wav, 22), 1u) << "mono";
    EXPECT_EQ(Read32(wav, 24), 44100u);
    EXPECT_EQ(Read32(wav, 28), 88200u) << "bytes per second";
    EXPECT_EQ(Read16(wav, 32), 2u) << "block align";
    EXPECT_EQ(Read16(wav, 34), 16u) << "bits";
    EXPECT_TRUE(TagAt(wav, 36, "data"));
    EXPECT_EQ(Read32(wav, 40), dataBytes);
    EXPECT_EQ(wav.size(), kWavHeaderBytes + dataBytes);
}

// The game reads each file's length from its pages: it must be the sound's exact length.
TEST(Synth, EveryFileIsOggVorbisOfItsExactLengthAtAFractionOfItsSamples) {
    // Pins the count, so an empty or shortened list cannot let the loops over it pass unnoticed.
    ASSERT_EQ(SoundFiles().size(), 8u);
    for (const SoundFile& file : SoundFiles()) {
        SCOPED_TRACE(file.fileName);
        std::string error;
        const auto clip = Engine::AudioClip::Load(std::string(BRIKOLT_TEST_AUDIO_DIR) + "/" + file.fileName, error);
        ASSERT_TRUE(clip) << error;
        // Compared with the length in whole frames, not with file.seconds, which may fall between
        // two frames. The tolerance is far below one frame, about 2.3e-5 s.
        EXPECT_NEAR(clip->Length(), static_cast<double>(FramesIn(file.seconds)) / kSampleRate, 1e-9);
        EXPECT_EQ(clip->Channels(), 1);
        EXPECT_EQ(clip->Frequency(), kSampleRate);
        const auto bytes = ReadFile(std::string(BRIKOLT_TEST_AUDIO_DIR) + "/" + file.fileName).size();
        EXPECT_LT(bytes, FramesIn(file.seconds) * 2 / 4) << "under a quarter of its 16-bit samples";
    }
}

TEST(Synth, MakesTheSameBytesEveryTimeAndTheBuildWroteThem) {
    for (const SoundFile& file : SoundFiles()) {
        SCOPED_TRACE(file.fileName);
        const std::vector<std::uint8_t> first = EncodeOgg(Made(file), file.quality);
        // The second encoding starts from a fresh make(), not the cached buffer, so the synthesis
        // has to repeat exactly as well as the encoder.
        EXPECT_EQ(first, EncodeOgg(file.make(), file.quality));
        EXPECT_EQ(ReadFile(std::string(BRIKOLT_TEST_AUDIO_DIR) + "/" + file.fileName), first)
            << "the build's file is what the code makes";
    }
}

TEST(Synth, EffectsAreAudibleStayBelowFullScaleAndEndInSilence) {
    for (const SoundFile& file : SoundFiles()) {
        if (file.loops) continue;
        SCOPED_TRACE(file.fileName);
        const SampleBuffer& sound = Made(file);
        float peak = 0.0f;
        for (float s : sound.samples) peak = std::max(peak, std::fabs(s));
        EXPECT_GT(peak, 0.3f);
        // The extra 0.0001 absorbs float rounding around a peak of 0.7.
        EXPECT_LE(peak, 0.7001f) << "headroom for effects that overlap";
        EXPECT_NEAR(sound.samples.front(), 0.0f, 0.01f) << "no click at the start";
        EXPECT_EQ(sound.samples.back(), 0.0f) << "no click at the end";
    }
}

TEST(Synth, BackgroundLoopJoinsWithoutAStep) {
    // Held in a local so that begin, end and the iterator found all belong to one container.
    const auto files = SoundFiles();
    const auto music = std::find_if(files.begin(), files.end(), [](const SoundFile& f) { return f.loops; });
    ASSERT_NE(music, files.end());
    EXPECT_GE(music->seconds, 16.0);
    EXPECT_LE(music->seconds, 30.0);
    const std::vector<float>& s = Made(*music).samples;

    // Going round, the last sample is followed by the first: that step must be like any other.
    std::vector<float> steps;
    for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
    // The 99.9th percentile, not the maximum, so that a few extreme steps cannot excuse a bad
    // join. For 20 s there are 881999 steps and the rank is 881117, leaving 881 ranked above it.
    const auto rank = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 999 / 1000);
    std::nth_element(steps.begin(), rank, steps.end());
    const float typicalLargeStep = *rank;
    EXPECT_LE(std::fabs(s.front() - s.back()), typicalLargeStep);
    // Every note starts from silence, so unfolded tails would start the loop at exactly zero
    // under an ending that still sounds.
    EXPECT_GT(std::fabs(s.front()), 0.001f) << "the tails of the end sound at the start";
}
