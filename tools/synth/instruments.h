#pragma once
// Instruments the sounds are built from: bells, plucks and a filtered-noise burst.

#include <cstdint>
#include <span>

#include "tools/synth/oscillator.h"
#include "tools/synth/sample_buffer.h"

namespace Zorvik::Brikolt::Synth {

/// One sine partial of a bell: its pitch as a multiple of the note's and its level.
struct Partial {
    double ratio;
    float gain;
};

/// Bright partials, a little stretched, for chimes.
inline constexpr Partial kChime[] = {{1.0, 1.0f}, {2.0, 0.4f}, {3.0, 0.15f}, {4.2, 0.08f}};
/// Soft, nearly harmonic partials, for the melody.
inline constexpr Partial kSoftBell[] = {{1.0, 1.0f}, {2.0, 0.25f}, {3.0, 0.08f}};

/// Adds a struck bell at `at` seconds: each partial dies away over `decay` seconds, the high
/// ones sooner, as in a real bell.
void AddBell(SampleBuffer& out, double at, double hz, double decay, float gain, std::span<const Partial> partials,
             bool wrap = false);

/// Adds a plucked note of `wave` at `at` seconds, dying away over `decay` seconds.
void AddPluck(SampleBuffer& out, double at, Wave wave, double hz, double decay, float gain, bool wrap = false);

/// Adds a burst of seeded noise at `at` seconds, low-passed at `cutoffHz`, dying away over
/// `decay` seconds.
void AddNoiseBurst(SampleBuffer& out, double at, double decay, double cutoffHz, float gain, std::uint32_t seed);

}  // namespace Zorvik::Brikolt::Synth
