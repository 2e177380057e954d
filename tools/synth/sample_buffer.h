#pragma once
// Mono sample buffers at the one rate every sound of the game is made at, and mixing them.

#include <cstddef>
#include <vector>

namespace Zorvik::Brikolt::Synth {

/// Frames per second of every buffer and file the synthesiser makes.
inline constexpr int kSampleRate = 44100;

/// Frames in `seconds` of sound, rounded to the nearest frame.
[[nodiscard]] std::size_t FramesIn(double seconds);

/// Mono samples in [-1, 1] at kSampleRate.
struct SampleBuffer {
    std::vector<float> samples;

    /// `seconds` of silence.
    [[nodiscard]] static SampleBuffer Silence(double seconds);
    /// Length, seconds.
    [[nodiscard]] double Seconds() const;
};

/// Adds `source` times `gain` into `target`, starting `offsetSeconds` in. What runs past the
/// end is cut off, or with `wrap` comes round to the start (for loops).
void MixInto(SampleBuffer& target, const SampleBuffer& source, double offsetSeconds, float gain, bool wrap = false);

/// Scales the buffer so its loudest sample has magnitude `peak`; silence stays silence.
void Normalize(SampleBuffer& buffer, float peak);

/// Fades the last `seconds` linearly to zero, so a cut-off tail cannot click.
void FadeOut(SampleBuffer& buffer, double seconds);

}  // namespace Zorvik::Brikolt::Synth
