#pragma once
// The game's sound effects.

#include "tools/synth/sample_buffer.h"

namespace Zorvik::Brikolt::Synth {

inline constexpr double kCompleteIntroSeconds = 0.7;
inline constexpr double kCompleteSeconds = 1.6;
inline constexpr double kFailSeconds = 1.0;
inline constexpr double kDropSeconds = 0.3;
inline constexpr double kLandSeconds = 0.25;
inline constexpr double kUnscrewSeconds = 0.35;
inline constexpr double kScrewInSeconds = 0.3;

/// A quick rising arpeggio of bells, heard as the level is won.
[[nodiscard]] SampleBuffer MakeCompleteIntro();
/// A bright major chime with a sparkle of high pings over it.
[[nodiscard]] SampleBuffer MakeComplete();
/// Three soft tones stepping down, the last sagging in pitch.
[[nodiscard]] SampleBuffer MakeFail();
/// A short soft thud with a little pop on top, for a piece landing or being tapped.
[[nodiscard]] SampleBuffer MakeDrop();
/// A soft low knock with a breath of air, for a piece coming down on something.
[[nodiscard]] SampleBuffer MakeLand();
/// A screw backing out: quick metal ticks, each a little higher, with a thin squeak rising under them.
[[nodiscard]] SampleBuffer MakeUnscrew();
/// A screw driven home: ticks drawing closer and lower, then one firm click as it seats.
[[nodiscard]] SampleBuffer MakeScrewIn();

}  // namespace Zorvik::Brikolt::Synth
