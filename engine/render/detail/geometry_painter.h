#pragma once
// Paints a draw list through SDL_RenderGeometry, the colour carried by each vertex, in paint
// order: runs of opaque triangles unblended, runs of see-through ones (rims, shadows) blended.
// For renderers whose pixels we cannot reach (a window's, which SDL scales to the screen's own
// resolution).

#include <span>
#include <vector>

#include <SDL.h>

#include "engine/render/detail/draw_list.h"

namespace Engine::detail {

/// Appends one convex polygon (either winding) as triangles: the face, shaded top to bottom
/// when asked, and its feathered rim fading outward to nothing.
void AppendPolygon(std::span<const Vec2> points, Rgba color, Finish finish, std::vector<SDL_Vertex>& vertices,
                   std::vector<int>& indices);

/// Draws `indices` (three per triangle) of `vertices` in order: runs of opaque triangles
/// unblended, runs of see-through ones blended. Leaves the renderer's blend mode changed.
void DrawTriangles(SDL_Renderer& renderer, const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices);

class GeometryPainter {
public:
    /// Fills the renderer's viewport with the background (when the list asks), then draws every
    /// polygon over what is under it.
    void Paint(const DrawList& list, SDL_Renderer& renderer);

private:
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
};

}  // namespace Engine::detail
