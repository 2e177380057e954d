/*
 * Holds the buffer operations the sounds are built with. Mixing adds without clamping, so sums may
 * pass 1 until Normalize scales them back.
 */
#include "tools/synth/sample_buffer.h"

#include <algorithm>
#include <cmath>

namespace Zorvik::Brikolt::Synth {

std::size_t FramesIn(double seconds) {
    // Zero and negative times give 0 frames, so a negative offset mixes from the start.
    return seconds <= 0.0 ? 0 : static_cast<std::size_t>(std::llround(seconds * kSampleRate));
}

SampleBuffer SampleBuffer::Silence(double seconds) { return SampleBuffer{std::vector<float>(FramesIn(seconds), 0.0f)}; }

double SampleBuffer::Seconds() const { return static_cast<double>(samples.size()) / kSampleRate; }

void MixInto(SampleBuffer& target, const SampleBuffer& source, double offsetSeconds, float gain, bool wrap) {
    const std::size_t size = target.samples.size();
    if (size == 0) return;
    const std::size_t offset = FramesIn(offsetSeconds);
    for (std::size_t i = 0; i < source.samples.size(); ++i) {
        std::size_t at = offset + i;
        if (at >= size) {
            if (!wrap) break;
            // In a target of 100 frames, sample 15 of a source starting at 90 lands on 5. The
            // remainder also handles sources that go round more than once.
            at %= size;
        }
        target.samples[at] += source.samples[i] * gain;
    }
}

void Normalize(SampleBuffer& buffer, float peak) {
    float loudest = 0.0f;
    for (float s : buffer.samples) loudest = std::max(loudest, std::fabs(s));
    // Silence has no peak to scale by; this avoids dividing by zero.
    if (loudest == 0.0f) return;
    const float scale = peak / loudest;
    for (float& s : buffer.samples) s *= scale;
}

void FadeOut(SampleBuffer& buffer, double seconds) {
    const std::size_t frames = std::min(FramesIn(seconds), buffer.samples.size());
    const std::size_t start = buffer.samples.size() - frames;
    for (std::size_t i = 0; i < frames; ++i) {
        // Four frames get the factors 0.75, 0.5, 0.25 and 0.
        buffer.samples[start + i] *= static_cast<float>(frames - 1 - i) / static_cast<float>(frames);
    }
}

}  // namespace Zorvik::Brikolt::Synth
