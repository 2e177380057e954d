#pragma once
// The tutorial pointer of the first levels: it shows the solution's taps one by one.

#include "core/level/level_data.h"

namespace Zorvik::Brikolt::LevelGen {

/// Levels up to this one get a tutorial.
inline constexpr int kTutorialLevels = 3;

/// One tutorial step per solution tap, the pointer a little below and right of the piece's
/// centre (so the fingertip does not hide it), every piece locked while it runs.
void AddTutorial(Zorvik::Brikolt::LevelData& level);

}  // namespace Zorvik::Brikolt::LevelGen
