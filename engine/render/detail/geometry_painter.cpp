#include "engine/render/detail/geometry_painter.h"

namespace Engine::detail {

void GeometryPainter::Paint(const DrawList& list, SDL_Renderer& renderer) {
    Uint8 r, g, b, a;
    SDL_GetRenderDrawColor(&renderer, &r, &g, &b, &a);
    SDL_BlendMode blend;
    SDL_GetRenderDrawBlendMode(&renderer, &blend);
    SDL_SetRenderDrawBlendMode(&renderer, SDL_BLENDMODE_NONE);

    const Rgb background = list.Background();
    SDL_SetRenderDrawColor(&renderer, background[0], background[1], background[2], SDL_ALPHA_OPAQUE);
    const SDL_Rect view{0, 0, list.Width(), list.Height()};
    SDL_RenderFillRect(&renderer, &view);

    m_vertices.clear();
    m_indices.clear();
    const std::vector<Vec2>& points = list.Points();
    for (const DrawPolygon& polygon : list.Polygons()) {
        const int base = static_cast<int>(m_vertices.size());
        const int n = static_cast<int>(polygon.count);
        const SDL_Color color{polygon.color[0], polygon.color[1], polygon.color[2], SDL_ALPHA_OPAQUE};
        int top = 0;
        for (int i = 0; i < n; ++i) {
            const Vec2 p = points[polygon.first + i];
            m_vertices.push_back({{p.x, p.y}, color, {0.0f, 0.0f}});
            if (p.y < points[polygon.first + top].y) top = i;
        }
        // Triangles swept down the two sides from the top point: each new point closes a
        // triangle with the latest point of either side. Every triangle then spans a band of
        // rows, which keeps a scanline rasteriser's boxes tight (a fan from one corner makes
        // long thin triangles that each cover most of the shape's box).
        int forward = (top + 1) % n;
        int backward = (top + n - 1) % n;
        int lastForward = top;
        int lastBackward = top;
        for (int placed = 1; placed < n; ++placed) {
            const bool fromForward = points[polygon.first + forward].y <= points[polygon.first + backward].y;
            const int next = fromForward ? forward : backward;
            if (fromForward) {
                forward = (forward + 1) % n;
            } else {
                backward = (backward + n - 1) % n;
            }
            if (lastForward != lastBackward) {
                m_indices.push_back(base + lastForward);
                m_indices.push_back(base + lastBackward);
                m_indices.push_back(base + next);
            }
            (fromForward ? lastForward : lastBackward) = next;
        }
    }
    if (!m_indices.empty()) {
        SDL_RenderGeometry(&renderer, nullptr, m_vertices.data(), static_cast<int>(m_vertices.size()), m_indices.data(),
                           static_cast<int>(m_indices.size()));
    }

    SDL_SetRenderDrawBlendMode(&renderer, blend);
    SDL_SetRenderDrawColor(&renderer, r, g, b, a);
}

}  // namespace Engine::detail
