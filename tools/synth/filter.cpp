#include "tools/synth/filter.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace Zorvik::Brikolt::Synth {
namespace {

float SmoothingFor(double cutoffHz) {
    return static_cast<float>(1.0 - std::exp(-2.0 * std::numbers::pi * cutoffHz / kSampleRate));
}

// One pass of the low-pass; returns the state it ends in. Run once beforehand on a loop, the
// state at the start is the one its end leaves, so the loop joins without a step.
float LowPassPass(std::vector<float>& s, float a, float state, bool write) {
    for (float& x : s) {
        state += a * (x - state);
        if (write) x = state;
    }
    return state;
}

}  // namespace

void LowPass(SampleBuffer& buffer, double cutoffHz, bool loop) {
    const float a = SmoothingFor(cutoffHz);
    const float warm = loop ? LowPassPass(buffer.samples, a, 0.0f, false) : 0.0f;
    LowPassPass(buffer.samples, a, warm, true);
}

void HighPass(SampleBuffer& buffer, double cutoffHz, bool loop) {
    SampleBuffer low = buffer;
    LowPass(low, cutoffHz, loop);
    for (std::size_t i = 0; i < buffer.samples.size(); ++i) buffer.samples[i] -= low.samples[i];
}

void Echo(SampleBuffer& buffer, double delaySeconds, float feedback, float mix, bool loop) {
    const std::size_t size = buffer.samples.size();
    const std::size_t delay = FramesIn(delaySeconds);
    if (size == 0 || delay == 0) return;
    const std::vector<float> dry = buffer.samples;
    // wet[n] = dry[n - d] + feedback * wet[n - d]: the repeats alone, without the dry sound.
    std::vector<float> wet(size, 0.0f);
    // On a loop the repeats of the end come round to the start; going round twice lets
    // them settle to the same values on every pass.
    const std::size_t passes = loop ? 3 : 1;
    for (std::size_t n = delay; n < size * passes; ++n) {
        const std::size_t from = (n - delay) % size;
        wet[n % size] = dry[from] + feedback * wet[from];
    }
    for (std::size_t i = 0; i < size; ++i) buffer.samples[i] = dry[i] + mix * wet[i];
}

}  // namespace Zorvik::Brikolt::Synth
