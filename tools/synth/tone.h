#pragma once
// One note of one oscillator under an envelope, optionally gliding in pitch.

#include "tools/synth/envelope.h"
#include "tools/synth/oscillator.h"
#include "tools/synth/sample_buffer.h"

namespace Zorvik::Brikolt::Synth {

struct Tone {
    Wave wave = Wave::Sine;
    double hz = 440.0;   ///< pitch at the start, Hz
    double endHz = 0.0;  ///< pitch reached after `glide` seconds, Hz; 0 keeps `hz`
    double glide = 0.0;  ///< seconds of the pitch glide (exponential, so it sounds even)
    double held = 0.1;   ///< seconds before the release begins
    Adsr envelope;
    float gain = 1.0f;
};

/// The note from its start to the end of its release.
[[nodiscard]] SampleBuffer Render(const Tone& tone);

}  // namespace Zorvik::Brikolt::Synth
