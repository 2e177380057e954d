#pragma once
// Paints a draw list through SDL_RenderGeometry: one call for the whole scene, the colour carried
// by each vertex, so paint order holds across colours. For renderers whose pixels we cannot
// reach (a window's, which SDL scales to the screen's own resolution).

#include <vector>

#include <SDL.h>

#include "engine/render/detail/draw_list.h"

namespace Engine::detail {

class GeometryPainter {
public:
    /// Fills the renderer's viewport with the background, then draws every polygon.
    void Paint(const DrawList& list, SDL_Renderer& renderer);

private:
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
};

}  // namespace Engine::detail
