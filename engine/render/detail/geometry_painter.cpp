#include "engine/render/detail/geometry_painter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/detail/row_bands.h"

namespace Engine::detail {
namespace {

constexpr float kMaxMiter = 1.5f;  // a sharp corner's rim reaches at most this many widths out: no spikes

SDL_Color Shaded(Rgba c, float shade, float topToBottom) {
    // +shade at the top, -shade at the bottom: towards white above, towards black below.
    const float k = shade * (1.0f - 2.0f * topToBottom);
    auto channel = [k](std::uint8_t v) {
        const float x = k > 0.0f ? v + (255.0f - v) * k : v * (1.0f + k);
        return static_cast<Uint8>(std::clamp(std::lround(x), 0L, 255L));
    };
    return {channel(c[0]), channel(c[1]), channel(c[2]), c[3]};
}

}  // namespace

void AppendPolygon(std::span<const Vec2> points, Rgba color, Finish finish, std::vector<SDL_Vertex>& vertices,
                   std::vector<int>& indices) {
    const int n = static_cast<int>(points.size());
    if (n < 3 || color[3] == 0) return;
    const int base = static_cast<int>(vertices.size());
    float minY = points[0].y;
    float maxY = minY;
    for (int i = 0; i < n; ++i) {
        minY = std::min(minY, points[i].y);
        maxY = std::max(maxY, points[i].y);
    }
    const float height = maxY - minY;
    auto colorAt = [&](float y) {
        if (finish.shade <= 0.0f || !(height > 0.0f)) return SDL_Color{color[0], color[1], color[2], color[3]};
        return Shaded(color, finish.shade, (y - minY) / height);
    };
    for (const Vec2 p : points) vertices.push_back({{p.x, p.y}, colorAt(p.y), {0.0f, 0.0f}});

    AppendRowBands(points, base, indices);

    if (!(finish.feather > 0.0f)) return;
    // The rim: every point pushed out along its corner's mitre, there fully transparent.
    float area2 = 0.0f;
    for (int i = 0; i < n; ++i) {
        const Vec2 a = points[i];
        const Vec2 b = points[(i + 1) % n];
        area2 += a.x * b.y - a.y * b.x;
    }
    if (!(std::fabs(area2) > 1e-6f)) return;
    const float side = area2 > 0.0f ? 1.0f : -1.0f;
    auto normal = [&](int i) {
        const Vec2 d = points[(i + 1) % n] - points[i];
        const float length = Length(d);
        return length > 0.0f ? Vec2{side * d.y / length, -side * d.x / length} : Vec2{};
    };
    const int rim = static_cast<int>(vertices.size());
    Vec2 in = normal(n - 1);
    for (int i = 0; i < n; ++i) {
        const Vec2 out = normal(i);
        Vec2 mitre = in + out;
        const float dot = in.x * out.x + in.y * out.y;
        mitre = 1.0f + dot > 1e-3f ? mitre * (1.0f / (1.0f + dot)) : out;
        const float length = Length(mitre);
        if (length > kMaxMiter) mitre = mitre * (kMaxMiter / length);
        const Vec2 p = points[i] + mitre * finish.feather;
        SDL_Color c = vertices[base + i].color;
        c.a = 0;
        vertices.push_back({{p.x, p.y}, c, {0.0f, 0.0f}});
        in = out;
    }
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        indices.insert(indices.end(), {base + i, base + j, rim + j, base + i, rim + j, rim + i});
    }
}

void DrawTriangles(SDL_Renderer& renderer, const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices) {
    // Blending lets rims, shadows and sheens show what is under them. Opaque triangles are drawn
    // without it, which gives the same pixels: SDL's software renderer blends every triangle
    // through a scratch surface the size of its box, so an opaque face drawn blended costs
    // that surface, a pass filling it and a blended copy.
    const auto seeThrough = [&](std::size_t triangle) {
        for (std::size_t k = 0; k < 3; ++k) {
            if (vertices[static_cast<std::size_t>(indices[triangle + k])].color.a != SDL_ALPHA_OPAQUE) return true;
        }
        return false;
    };
    for (std::size_t first = 0; first + 3 <= indices.size();) {
        const bool blended = seeThrough(first);
        std::size_t end = first + 3;
        while (end + 3 <= indices.size() && seeThrough(end) == blended) end += 3;
        SDL_SetRenderDrawBlendMode(&renderer, blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_RenderGeometry(&renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data() + first, static_cast<int>(end - first));
        first = end;
    }
}

void GeometryPainter::Paint(const DrawList& list, SDL_Renderer& renderer) {
    Uint8 r, g, b, a;
    SDL_GetRenderDrawColor(&renderer, &r, &g, &b, &a);
    SDL_BlendMode blend;
    SDL_GetRenderDrawBlendMode(&renderer, &blend);

    if (list.ClearsFirst()) {
        SDL_SetRenderDrawBlendMode(&renderer, SDL_BLENDMODE_NONE);
        const Rgb background = list.Background();
        SDL_SetRenderDrawColor(&renderer, background[0], background[1], background[2], SDL_ALPHA_OPAQUE);
        const SDL_Rect view{0, 0, list.Width(), list.Height()};
        SDL_RenderFillRect(&renderer, &view);
    }

    m_vertices.clear();
    m_indices.clear();
    const std::vector<Vec2>& points = list.Points();
    for (const DrawPolygon& polygon : list.Polygons()) {
        AppendPolygon({points.data() + polygon.first, polygon.count}, polygon.color, polygon.finish, m_vertices,
                      m_indices);
    }
    DrawTriangles(renderer, m_vertices, m_indices);

    SDL_SetRenderDrawBlendMode(&renderer, blend);
    SDL_SetRenderDrawColor(&renderer, r, g, b, a);
}

}  // namespace Engine::detail
