/*
 * Fills convex shapes in one of two ways, fixed by the constructor: a draw list collects them for
 * later, or they become triangles drawn at once through the target's renderer. Circles are turned
 * into polygons and take the same route.
 */
#include "engine/render/painter.h"

#include <SDL.h>

#include "engine/render/detail/circle_table.h"
#include "engine/render/detail/geometry_painter.h"
#include "engine/render/render_target.h"

namespace Engine {

Painter::Painter(RenderTarget& target) : m_target(&target) {}

Painter::Painter(detail::DrawList& list) : m_list(&list) {}

void Painter::FillConvex(std::span<const Vec2> polygon, detail::Rgba color, detail::Finish finish) {
    if (m_list) {
        m_list->AddConvex(polygon, color, finish);
        return;
    }
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    detail::AppendPolygon(polygon, color, finish, vertices, indices);
    // Leaves before asking for the renderer, since on an OffscreenCanvas that alone opens a frame.
    if (indices.empty()) return;
    SDL_Renderer* renderer = m_target->Renderer();
    SDL_BlendMode blend;
    SDL_GetRenderDrawBlendMode(renderer, &blend);
    detail::DrawTriangles(*renderer, vertices, indices);
    // Others draw through the same renderer, so the blend mode they had set is put back.
    SDL_SetRenderDrawBlendMode(renderer, blend);
}

void Painter::FillCircle(Vec2 centre, float radius, detail::Rgba color, detail::Finish finish) {
    // Written as a negation so that a NaN radius is turned away along with zero and negative ones.
    if (!(radius > 0.0f)) return;
    m_points.clear();
    for (Vec2 u : detail::UnitCircle(radius)) m_points.push_back(centre + u * radius);
    FillConvex(m_points, color, finish);
}

int Painter::ViewWidth() const { return m_list ? m_list->Width() : m_target->ViewWidth(); }
int Painter::ViewHeight() const { return m_list ? m_list->Height() : m_target->ViewHeight(); }

}  // namespace Engine
