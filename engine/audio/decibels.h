#pragma once
// Decibels of attenuation and the linear gains they stand for.

#include <cmath>

namespace Engine {

/// The quietest level a volume takes, decibels; at or below it a sound is silent.
inline constexpr float kSilentDecibels = -80.0f;

/// Linear gain of `decibels`: 0 dB is 1, -20 dB is 0.1, kSilentDecibels or less is exactly 0.
[[nodiscard]] inline float DecibelsToGain(float decibels) {
    if (!(decibels > kSilentDecibels)) return 0.0f;
    return std::pow(10.0f, decibels / 20.0f);
}

/// Decibels of a linear gain; 0 (or less) gives kSilentDecibels.
[[nodiscard]] inline float GainToDecibels(float gain) {
    if (!(gain > 0.0f)) return kSilentDecibels;
    const float decibels = 20.0f * std::log10(gain);
    return decibels < kSilentDecibels ? kSilentDecibels : decibels;
}

}  // namespace Engine
