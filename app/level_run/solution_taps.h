#pragma once
// The taps that play a level's authored solution: one tap per piece of every step, a pause
// between steps for the pieces to settle, and a multi-piece step's pieces in quick succession.

#include <vector>

#include "app/level_run/taps_file.h"

namespace Zorvik::Brikolt {
struct LevelData;
}

namespace Zorvik::Brikolt::App {

/// First tap this long after the level starts, seconds.
inline constexpr double kSolutionFirstTap = 1.0;
/// Pause after each single-piece move and after each multi-piece step, seconds.
inline constexpr double kSolutionStepPause = 2.0;

/// `stepPause` replaces kSolutionStepPause (the prover tries other tapping speeds).
[[nodiscard]] std::vector<TapAction> SolutionTaps(const Zorvik::Brikolt::LevelData& level,
                                                  double stepPause = kSolutionStepPause);

/// How many hints play the whole solution: one per piece of a single-piece step, one per
/// multi-piece step.
[[nodiscard]] int SolutionHints(const Zorvik::Brikolt::LevelData& level);

}  // namespace Zorvik::Brikolt::App
