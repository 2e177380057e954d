#pragma once
// How full a loading bar is for a background load's progress.

#include <algorithm>

/// Progress at which a background load is loaded and only waits for activation.
inline constexpr float kLoadedProgress = 0.9f;

/// The bar's fill amount, 0..1, for a load's progress: full once loaded (0.9), not at
/// activation, so the bar never waits on a step the player cannot see.
[[nodiscard]] inline float LoadingBarFill(float loadProgress) {
    return std::clamp(loadProgress / kLoadedProgress, 0.0f, 1.0f);
}
