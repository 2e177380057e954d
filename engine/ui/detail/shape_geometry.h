#pragma once
// The triangles of an image's shape and fill, in the unit square of its rectangle (u right,
// v down), so one mesh serves both positions and texture coordinates.

#include <vector>

#include "engine/math.h"
#include "engine/ui/image.h"

namespace Engine::detail {

struct ShapeMesh {
    std::vector<Vec2> points;  ///< unit-square coordinates
    std::vector<int> indices;  ///< three per triangle
};

/// The outline of `shape`, clockwise on screen; `radius` is the corner radius of a rounded
/// rectangle as fractions of the width and the height.
void ShapeOutline(ImageShape shape, Vec2 radius, std::vector<Vec2>& out);

/// Fills `mesh` with the part of the convex `outline` that `method` at `amount` (0..1) shows.
void FillMesh(const std::vector<Vec2>& outline, FillMethod method, float amount, ShapeMesh& mesh);

}  // namespace Engine::detail
