#pragma once
// Triangles for a convex polygon that each span one band of rows: swept down both sides from
// the top point, every new point closes a triangle with the latest point of the other side.
// A scanline rasteriser tests every pixel of a triangle's box, and a fan from one corner makes
// long thin triangles whose boxes each cover most of the shape; these boxes stay tight.

#include <span>
#include <vector>

#include "engine/math.h"

namespace Engine::detail {

/// Appends the triangles of convex `points` (either winding) to `indices`, three each,
/// numbered from `base`.
void AppendRowBands(std::span<const Vec2> points, int base, std::vector<int>& indices);

}  // namespace Engine::detail
