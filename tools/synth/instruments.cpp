/*
 * Shapes single notes and noise with percussive envelopes and mixes them into a caller's buffer,
 * adding to what is there. Bells and plucks share Struck; a bell is several struck sines.
 */
#include "tools/synth/instruments.h"

#include <cmath>

#include "tools/synth/filter.h"
#include "tools/synth/noise.h"
#include "tools/synth/tone.h"

namespace Zorvik::Brikolt::Synth {
namespace {

constexpr double kStrike = 0.003;  // seconds: fast enough to strike, slow enough not to click

Tone Struck(Wave wave, double hz, double decay, float gain) {
    Tone t;
    t.wave = wave;
    t.hz = hz;
    t.envelope = Adsr{kStrike, decay, 0.0, 0.01, 2.5};
    // Held until the decay has reached the zero sustain, so the short release has nothing left to
    // lower.
    t.held = kStrike + decay;
    t.gain = gain;
    return t;
}

}  // namespace

void AddBell(SampleBuffer& out, double at, double hz, double decay, float gain, std::span<const Partial> partials,
             bool wrap) {
    for (const Partial& p : partials) {
        // A partial at ratio 4 dies away in half the time of one at ratio 1. Ratios must be above
        // zero.
        const double partialDecay = decay / std::sqrt(p.ratio);
        MixInto(out, Render(Struck(Wave::Sine, hz * p.ratio, partialDecay, p.gain)), at, gain, wrap);
    }
}

void AddPluck(SampleBuffer& out, double at, Wave wave, double hz, double decay, float gain, bool wrap) {
    MixInto(out, Render(Struck(wave, hz, decay, 1.0f)), at, gain, wrap);
}

void AddNoiseBurst(SampleBuffer& out, double at, double decay, double cutoffHz, float gain, std::uint32_t seed) {
    Noise noise(seed);
    const Adsr envelope{0.001, decay, 0.0, 0.005, 2.0};
    const double held = 0.001 + decay;
    SampleBuffer burst = SampleBuffer::Silence(envelope.Length(held));
    for (std::size_t i = 0; i < burst.samples.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        burst.samples[i] = noise.Next() * static_cast<float>(envelope.Level(t, held));
    }
    // Filters the burst before mixing, so the sound already in `out` is untouched.
    LowPass(burst, cutoffHz);
    MixInto(out, burst, at, gain);
}

}  // namespace Zorvik::Brikolt::Synth
