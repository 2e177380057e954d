#pragma once
// One-pole filters and a feedback echo, run over whole buffers. The `loop` forms treat the
// buffer as endless, so a looping track has no seam where the filter's state would restart.

#include "tools/synth/sample_buffer.h"

namespace Zorvik::Brikolt::Synth {

/// Keeps what lies below `cutoffHz`, rolling off at 6 dB per octave.
void LowPass(SampleBuffer& buffer, double cutoffHz, bool loop = false);
/// Keeps what lies above `cutoffHz`, rolling off at 6 dB per octave.
void HighPass(SampleBuffer& buffer, double cutoffHz, bool loop = false);
/// Adds repeats `delaySeconds` apart, each `feedback` times the one before, at `mix` of the
/// dry level.
void Echo(SampleBuffer& buffer, double delaySeconds, float feedback, float mix, bool loop = false);

}  // namespace Zorvik::Brikolt::Synth
