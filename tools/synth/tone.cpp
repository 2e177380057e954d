/*
 * Renders a note sample by sample: the envelope sets both the buffer's length and each sample's
 * level, while a running phase, wrapped to stay below one cycle, drives the oscillator.
 */
#include "tools/synth/tone.h"

#include <algorithm>
#include <cmath>

namespace Zorvik::Brikolt::Synth {

SampleBuffer Render(const Tone& tone) {
    SampleBuffer out = SampleBuffer::Silence(tone.envelope.Length(tone.held));
    const bool glides = tone.endHz > 0.0 && tone.glide > 0.0;
    const double ratio = glides ? tone.endHz / tone.hz : 1.0;
    double phase = 0.0;
    for (std::size_t i = 0; i < out.samples.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double g = glides ? std::min(t / tone.glide, 1.0) : 0.0;
        // Equal times give equal pitch ratios: a glide from 400 to 100 Hz passes 200 Hz halfway,
        // not 250.
        const double hz = tone.hz * std::pow(ratio, g);
        out.samples[i] =
            static_cast<float>(Oscillate(tone.wave, phase) * tone.envelope.Level(t, tone.held)) * tone.gain;
        // Phase is carried, not computed from t, so a glide has no jumps.
        phase += hz / kSampleRate;
        phase -= std::floor(phase);
    }
    return out;
}

}  // namespace Zorvik::Brikolt::Synth
