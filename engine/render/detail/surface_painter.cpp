#include "engine/render/detail/surface_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/detail/layer_rows.h"
#include "engine/render/detail/pixel_runs.h"

namespace Engine::detail {
namespace {

std::uint32_t* RowOf(std::uint8_t* pixels, int pitch, int y) {
    return reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * pitch);
}

// The background is left out under an opaque upright rectangle at least this wide: under a
// narrower one, painting the pixels twice costs less than the two stretches more it makes.
constexpr int kLeaveOutAtLeast = 64;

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

// Locks a surface that needs it for as long as it is drawn on.
class Locked {
public:
    explicit Locked(SDL_Surface& s) : m_surface(s), m_locked(SDL_MUSTLOCK(&s) && SDL_LockSurface(&s) == 0) {}
    ~Locked() {
        if (m_locked) SDL_UnlockSurface(&m_surface);
    }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

private:
    SDL_Surface& m_surface;
    bool m_locked;
};

}  // namespace

struct SurfacePainter::Raster {
    std::uint8_t* pixels;
    int pitch;  // bytes
    int width;
    int height;
};


struct SurfacePainter::Walk {
    Chain forward;
    Chain backward;
    int rowBegin;
    int rowEnd;
    bool upright;  // an axis-aligned rectangle: every row is the first row's span
    bool known;    // that span is worked out
    int x0;
    int x1;
    Rgba color;
    std::uint32_t value;  // the colour as a pixel, when opaque
    Mixer mix;            // how it mixes, when see-through
};

void SurfacePainter::Place(Walk& walk, float centre, int width) {
    // The sides of an upright rectangle are vertical inside its rows: its first row's span is
    // every row's.
    if (walk.known) return;
    const float a = walk.forward.XAt(centre);
    const float b = walk.backward.XAt(centre);
    walk.x0 = std::max(FirstCentreAtOrAfter(std::min(a, b)), 0);
    walk.x1 = std::min(FirstCentreAtOrAfter(std::max(a, b)), width);
    walk.known = walk.upright;
}

void SurfacePainter::MixOverWhatIsUnder(std::uint32_t* row, const Walk& walk, std::span<const OnRow> under,
                                        std::uint32_t background) {
    // Reading back pixels that were only just written waits for those writes to land, so the
    // mix is worked out from what painted them: the latest thing before this one on the row
    // at each stretch, or the background (left out only where something opaque comes later).
    // Under something see-through, the pixels are mixed as they are.
    const Mixer& mix = walk.mix;
    for (int x = walk.x0; x < walk.x1;) {
        int end = walk.x1;
        const OnRow* top = nullptr;
        for (std::size_t j = under.size(); j-- > 0;) {
            const OnRow& on = under[j];
            const int e0 = on.walk ? on.walk->x0 : on.x0;
            const int e1 = on.walk ? on.walk->x1 : on.x0 + on.count;
            if (e0 <= x && x < e1) {
                top = &on;
                end = std::min(end, e1);
                break;
            }
            if (e0 > x) end = std::min(end, e0);
        }
        if (top && top->walk && top->walk->color[3] != 255) {
            BlendRun(row + x, end - x, mix);
        } else {
            FillRun(row + x, end - x, mix(!top ? background : top->walk ? top->walk->value : top->value));
        }
        x = end;
    }
}

SurfacePainter::SurfacePainter() = default;
SurfacePainter::~SurfacePainter() = default;

bool CanLayOver(const SDL_Surface& surface) {
    const SDL_PixelFormat& f = *surface.format;
    return f.BytesPerPixel == 4 && f.Rmask == 0x00FF0000u && f.Gmask == 0x0000FF00u && f.Bmask == 0x000000FFu;
}

bool LayOver(const CoverLayer& layer, SDL_Surface& surface) {
    if (!layer.laid || !CanLayOver(surface)) return false;
    const Locked locked(surface);
    LayerRows rows(layer);
    LayerStreams streams{layer.copied.data(), layer.mixed.data()};
    auto* pixels = static_cast<std::uint8_t*>(surface.pixels);
    for (int y = 0; y < surface.h; ++y) {
        const LayerRow row = rows.At(y);
        if (row.Lays()) streams.LayRow(RowOf(pixels, surface.pitch, y), surface.w, row.laid, row.mixed);
    }
    return true;
}

void SurfacePainter::MakeWalks(const DrawList& list, const SDL_Surface& surface, int height) {
    // The fast path: hard edges and flat faces; feathers and shading are the geometry path's.
    m_walks.clear();
    const std::vector<Vec2>& points = list.Points();
    for (const DrawPolygon& polygon : list.Polygons()) {
        const Vec2* first = points.data() + polygon.first;
        const int count = static_cast<int>(polygon.count);
        if (polygon.color[3] == 0) continue;
        int top = 0;
        int bottom = 0;
        for (int i = 1; i < count; ++i) {
            if (first[i].y < first[top].y) top = i;
            if (first[i].y > first[bottom].y) bottom = i;
        }
        const int rowBegin = std::max(FirstCentreAtOrAfter(first[top].y), 0);
        const int rowEnd = std::min(FirstCentreAtOrAfter(first[bottom].y), height);
        if (rowBegin >= rowEnd) continue;
        bool upright = count == 4;
        for (int i = 0; upright && i < count; ++i) {
            const Vec2 a = first[i];
            const Vec2 b = first[(i + 1) % count];
            upright = a.x == b.x || a.y == b.y;
        }
        const Rgba c = polygon.color;
        m_walks.push_back({Chain(first, count, top, bottom, 1), Chain(first, count, top, bottom, -1), rowBegin, rowEnd,
                           upright, false, 0, 0, c, SDL_MapRGB(surface.format, c[0], c[1], c[2]),
                           c[3] == 255 ? Mixer() : Mixer(c, *surface.format)});
    }
}

int SurfacePainter::ListRow(int y, int width, int height) {
    m_onRow.clear();
    m_solid.clear();
    const float centre = static_cast<float>(y) + 0.5f;
    int nextChange = height;
    for (Walk& walk : m_walks) {
        if (walk.rowBegin > y) nextChange = std::min(nextChange, walk.rowBegin);
        if (walk.rowEnd > y) nextChange = std::min(nextChange, walk.rowEnd);
        if (y < walk.rowBegin || y >= walk.rowEnd) continue;
        if (!walk.upright || walk.color[3] != 255) {
            m_onRow.push_back({0, 0, 0, &walk});
            continue;
        }
        // Opaque and upright: the same fill on every row till the next change.
        Place(walk, centre, width);
        if (walk.x0 >= walk.x1) continue;
        m_onRow.push_back({walk.x0, walk.x1 - walk.x0, walk.value, nullptr});
        if (walk.x1 - walk.x0 >= kLeaveOutAtLeast) m_solid.push_back({y, walk.x0, walk.x1});
    }
    std::sort(m_solid.begin(), m_solid.end(), [](const CoverRun& a, const CoverRun& b) { return a.x0 < b.x0; });
    return nextChange;
}

void SurfacePainter::PaintRow(const Raster& raster, int y, const DrawList& list, std::uint32_t background,
                              std::span<const CoverRun> covered) {
    std::uint32_t* const row = RowOf(raster.pixels, raster.pitch, y);
    const bool clears = list.ClearsFirst();
    if (clears) {
        // Under the layer's cover, or else under the rectangles (rarely both on one row).
        int x = 0;
        for (const CoverRun& run : covered.empty() ? std::span<const CoverRun>(m_solid) : covered) {
            const int x0 = std::clamp(run.x0, x, raster.width);
            if (x0 > x) FillRun(row + x, x0 - x, background);
            x = std::max(x, std::min(run.x1, raster.width));
        }
        if (x < raster.width) FillRun(row + x, raster.width - x, background);
    }
    const float centre = static_cast<float>(y) + 0.5f;
    for (std::size_t i = 0; i < m_onRow.size(); ++i) {
        const OnRow& on = m_onRow[i];
        if (!on.walk) {
            FillRun(row + on.x0, on.count, on.value);
            continue;
        }
        Walk& walk = *on.walk;
        Place(walk, centre, raster.width);
        const int x0 = walk.x0;
        const int x1 = walk.x1;
        if (x0 >= x1) continue;
        if (walk.color[3] == 255) {
            FillRun(row + x0, x1 - x0, walk.value);
        } else if (clears) {
            MixOverWhatIsUnder(row, walk, std::span(m_onRow).first(i), background);
        } else {
            BlendRun(row + x0, x1 - x0, walk.mix);
        }
    }
}

void SurfacePainter::Paint(const DrawList& list, SDL_Surface& surface, const CoverLayer& cover) {
    PaintSome(list, surface, cover, nullptr);
}

void SurfacePainter::PaintRows(const DrawList& list, SDL_Surface& surface, const CoverLayer& cover,
                               std::span<const RowSpan> only) {
    PaintSome(list, surface, cover, &only);
}

void SurfacePainter::PaintSome(const DrawList& list, SDL_Surface& surface, const CoverLayer& cover,
                               const std::span<const RowSpan>* only) {
    if (surface.format->BytesPerPixel != 4) return;
    const Locked locked(surface);
    const Raster raster{static_cast<std::uint8_t*>(surface.pixels), surface.pitch, std::min(list.Width(), surface.w),
                        std::min(list.Height(), surface.h)};
    MakeWalks(list, surface, raster.height);
    // Row by row, everything that lands on a row while it is in the cache: the background
    // (not under the cover), the polygons in order, then the layer. What the polygons paint
    // on a row is listed again only where one starts or ends.
    const std::uint32_t background = SDL_MapRGB(surface.format, list.Background()[0], list.Background()[1],
                                                list.Background()[2]);
    const bool lays = cover.laid && CanLayOver(surface);
    const std::span<const CoverRowStarts> starts = cover.rows;
    LayerStreams streams{cover.copied.data(), cover.mixed.data()};
    LayerRows layerRows(cover);
    int nextChange = 0;
    std::size_t span = 0;
    for (int y = 0; y < raster.height; ++y) {
        if (y == nextChange) nextChange = ListRow(y, raster.width, raster.height);
        if (only) {
            while (span < only->size() && (*only)[span].bottom <= y) ++span;
            if (span == only->size()) break;
            if (y < (*only)[span].top) continue;
        }
        const LayerRow layer = layerRows.At(y);
        PaintRow(raster, y, list, background, layer.covered);
        if (!lays || !layer.Lays()) continue;
        if (static_cast<std::size_t>(y) < starts.size()) {
            streams = {cover.copied.data() + starts[y].copied, cover.mixed.data() + starts[y].mixed};
        }
        streams.LayRow(RowOf(raster.pixels, raster.pitch, y), raster.width, layer.laid, layer.mixed);
    }
}

void PaintOnSurface(const DrawList& list, SDL_Surface& surface, std::span<const CoverRun> cover) {
    SurfacePainter painter;
    painter.Paint(list, surface, {.laid = false, .opaque = cover});
}

}  // namespace Engine::detail
