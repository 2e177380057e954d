#pragma once
// Which world points a level's shapes cover, for layout checks and sketches.

#include <vector>

#include "core/level/level_data.h"
#include "engine/math.h"

namespace Zorvik::Brikolt::LevelGen {

/// Whether colliders placed at `position`, turned by `radians`, cover the world point `point`
/// (scale 1; the levels here never scale).
[[nodiscard]] bool Covers(const std::vector<Zorvik::Brikolt::ColliderData>& colliders, Engine::Vec2 position,
                          float radians, Engine::Vec2 point);

/// Whether anything in the level as it starts, other than the piece `except`, covers `point`.
[[nodiscard]] bool AnythingElseCovers(const Zorvik::Brikolt::LevelData& level, int except, Engine::Vec2 point);

}  // namespace Zorvik::Brikolt::LevelGen
