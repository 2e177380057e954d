#pragma once
// The background music: a calm melody over pads, made to loop without a seam.

#include "tools/synth/sample_buffer.h"

namespace Zorvik::Brikolt::Synth {

/// Eight bars of 4/4 at 80 beats a minute.
inline constexpr double kBackgroundSeconds = 24.0;

/// The loop. Every note's tail that runs past the end is folded back onto the start, and the
/// filters and echo run as if the loop were endless, so the last sample leads into the first.
[[nodiscard]] SampleBuffer MakeBackground();

}  // namespace Zorvik::Brikolt::Synth
