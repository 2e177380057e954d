#pragma once
// Outlines: a convex polygon grown outward by a width, with round corners (its sum with a disc).
// Drawn under the shape, it leaves a ring of that width around it.

#include <span>
#include <vector>

#include "engine/math.h"

namespace Engine::detail {

/// Appends to `out` the convex polygon `polygon` (either winding) grown by `width` pixels on
/// every side. Appends nothing when the polygon has no area or the width is not positive.
void GrowConvex(std::span<const Vec2> polygon, float width, std::vector<Vec2>& out);

}  // namespace Engine::detail
