#include "engine/render/detail/surface_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Engine::detail {
namespace {

struct Raster {
    std::uint8_t* pixels;
    int pitch;  // bytes
    int width;
    int height;

    void Span(int y, int x0, int x1, std::uint32_t value) const {
        std::uint32_t* p = reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * pitch) + x0;
        int n = x1 - x0;
        // Blocks of a fixed size, which the compiler turns into wide stores even at -O2; a
        // plain fill stays one pixel per store there.
        for (; n >= 8; n -= 8, p += 8) {
            for (int k = 0; k < 8; ++k) p[k] = value;
        }
        for (; n > 0; --n) *p++ = value;
    }

    /// Mixes `color` over the row at opacity `alpha` (1..254): a shadow or a sheen.
    void BlendSpan(int y, int x0, int x1, Rgba color, const SDL_PixelFormat& format) const {
        std::uint32_t* p = reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * pitch) + x0;
        const unsigned a = color[3];
        for (int n = x1 - x0; n > 0; --n, ++p) {
            Uint8 r, g, b;
            SDL_GetRGB(*p, &format, &r, &g, &b);
            auto mix = [a](unsigned under, unsigned over) {
                return static_cast<Uint8>((over * a + under * (255u - a) + 127u) / 255u);
            };
            *p = SDL_MapRGB(&format, mix(r, color[0]), mix(g, color[1]), mix(b, color[2]));
        }
    }
};

// First pixel whose centre is at or past `edge`.
int FirstCentreAtOrAfter(float edge) { return static_cast<int>(std::ceil(edge - 0.5f)); }

// One side of a convex polygon from its top point to its bottom point, walked row by row.
class Chain {
public:
    Chain(const Vec2* points, int count, int top, int bottom, int step)
        : m_points(points), m_count(count), m_bottom(bottom), m_step(step), m_from(top), m_to(Next(top)) {}

    /// x where this side crosses the horizontal line at `y` (rows are visited top to bottom).
    float XAt(float y) {
        while (m_from != m_bottom && m_points[m_to].y <= y && m_to != m_bottom) {
            m_from = m_to;
            m_to = Next(m_to);
        }
        const Vec2 a = m_points[m_from];
        const Vec2 b = m_points[m_to];
        const float dy = b.y - a.y;
        if (dy <= 0.0f) return b.x;
        return a.x + (b.x - a.x) * ((y - a.y) / dy);
    }

private:
    int Next(int i) const { return (i + m_step + m_count) % m_count; }

    const Vec2* m_points;
    int m_count;
    int m_bottom;
    int m_step;
    int m_from;
    int m_to;
};

template <typename SpanFn>
void FillConvex(const Raster& raster, const Vec2* points, int count, SpanFn span) {
    int top = 0;
    int bottom = 0;
    for (int i = 1; i < count; ++i) {
        if (points[i].y < points[top].y) top = i;
        if (points[i].y > points[bottom].y) bottom = i;
    }
    const int rowBegin = std::max(FirstCentreAtOrAfter(points[top].y), 0);
    const int rowEnd = std::min(FirstCentreAtOrAfter(points[bottom].y), raster.height);
    if (rowBegin >= rowEnd) return;
    Chain forward(points, count, top, bottom, 1);
    Chain backward(points, count, top, bottom, -1);
    for (int y = rowBegin; y < rowEnd; ++y) {
        const float centre = static_cast<float>(y) + 0.5f;
        const float a = forward.XAt(centre);
        const float b = backward.XAt(centre);
        const int x0 = std::max(FirstCentreAtOrAfter(std::min(a, b)), 0);
        const int x1 = std::min(FirstCentreAtOrAfter(std::max(a, b)), raster.width);
        if (x0 < x1) span(y, x0, x1);
    }
}

}  // namespace

void PaintOnSurface(const DrawList& list, SDL_Surface& surface, std::span<const CoverRun> cover) {
    if (surface.format->BytesPerPixel != 4) return;
    const bool locked = SDL_MUSTLOCK(&surface) && SDL_LockSurface(&surface) == 0;
    const Raster raster{static_cast<std::uint8_t*>(surface.pixels), surface.pitch, std::min(list.Width(), surface.w),
                        std::min(list.Height(), surface.h)};
    auto map = [&](Rgb c) { return SDL_MapRGB(surface.format, c[0], c[1], c[2]); };

    if (list.ClearsFirst()) {
        // The background is left out where the cover hides it; the rest of a row is filled.
        const std::uint32_t background = map(list.Background());
        std::size_t at = 0;
        for (int y = 0; y < raster.height; ++y) {
            int x = 0;
            while (at < cover.size() && cover[at].y < y) ++at;
            for (; at < cover.size() && cover[at].y == y; ++at) {
                const int x0 = std::clamp(cover[at].x0, x, raster.width);
                raster.Span(y, x, x0, background);
                x = std::max(x, std::min(cover[at].x1, raster.width));
            }
            raster.Span(y, x, raster.width, background);
        }
    }
    // The fast path: hard edges and flat faces; feathers and shading are the geometry path's.
    const std::vector<Vec2>& points = list.Points();
    for (const DrawPolygon& polygon : list.Polygons()) {
        const Vec2* first = points.data() + polygon.first;
        const int count = static_cast<int>(polygon.count);
        const Rgba c = polygon.color;
        if (c[3] == 0) continue;
        if (c[3] == 255) {
            const std::uint32_t value = map({c[0], c[1], c[2]});
            FillConvex(raster, first, count, [&](int y, int x0, int x1) { raster.Span(y, x0, x1, value); });
        } else {
            FillConvex(raster, first, count,
                       [&](int y, int x0, int x1) { raster.BlendSpan(y, x0, x1, c, *surface.format); });
        }
    }
    if (locked) SDL_UnlockSurface(&surface);
}

}  // namespace Engine::detail
