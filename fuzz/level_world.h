#pragma once
// A level built by the game's own level builder into a fresh engine world: used by the fuzz
// target and the level tests to prove accepted shapes never trip Box2D or the engine.

#include "core/level/level_data.h"

namespace Zorvik::Brikolt {

/// Builds `level` as the game does, steps it, wakes every piece, steps again. Aborts if any
/// accepted shape is one the engine or Box2D (its assertions on) refuses.
void BuildAndStepLevel(const LevelData& level);

}  // namespace Zorvik::Brikolt
