#pragma once
// A level built into a bare Box2D world, the way the level builder hands it to the physics:
// used by the fuzz target and the level tests to prove accepted shapes never trip Box2D.

#include "core/level/level_data.h"

namespace Zorvik::Brikolt {

/// Builds every body of `level` in a fresh world, steps it, wakes every piece, steps again.
/// Box2D aborts (its assertions are on) if any accepted shape is one it refuses.
void BuildAndStepInBox2D(const LevelData& level);

}  // namespace Zorvik::Brikolt
