#pragma once
// Points on the unit circle for drawing circles, made once per fineness and kept.

#include <span>

#include "engine/math.h"

namespace Engine::detail {

/// Unit-circle points, counter-clockwise from (1, 0), enough of them that a circle of this
/// radius (pixels) strays from the true one by under a third of a pixel.
[[nodiscard]] std::span<const Vec2> UnitCircle(float radiusPixels);

}  // namespace Engine::detail
