#pragma once
// A frame's scene as convex polygons in view pixels, in paint order: what the scene renderer
// builds and both painters take. Polygons are clipped to a band around the view on the way in,
// so a painter never meets a coordinate far outside it.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math.h"
#include "engine/render/row_span.h"

namespace Engine::detail {

using Rgb = std::array<std::uint8_t, 3>;
using Rgba = std::array<std::uint8_t, 4>;

/// How a polygon's edge and face are finished.
struct Finish {
    /// Width of the soft rim outside the edge, pixels, fading from the colour to nothing; 0: a
    /// hard edge. About 1 smooths the stairs of a slanted edge.
    float feather = 0.0f;
    /// How much lighter the top and darker the bottom are, 0..1: light from above.
    float shade = 0.0f;
};

struct DrawPolygon {
    std::uint32_t first = 0;  ///< index of its first point in DrawList::points
    std::uint32_t count = 0;  ///< at least 3
    Rgba color{};             ///< alpha 255: opaque
    Finish finish;
};

class DrawList {
public:
    /// How far outside the view polygons are kept, pixels: far enough that no clipped edge shows.
    static constexpr float kGuardBand = 64.0f;

    /// Empties the list for a view of this size, pixels, painted `background` first (unless
    /// `clearFirst` is false: a layer drawn over what is already there).
    void Reset(int width, int height, Rgb background, bool clearFirst = true);
    /// Appends a convex polygon (either winding). Dropped when it has fewer than 3 points, a
    /// coordinate that is not finite, or nothing inside the view.
    void AddConvex(std::span<const Vec2> polygon, Rgb color) {
        AddConvex(polygon, {color[0], color[1], color[2], 255}, {});
    }
    void AddConvex(std::span<const Vec2> polygon, Rgba color, Finish finish);

    [[nodiscard]] int Width() const { return m_width; }
    [[nodiscard]] int Height() const { return m_height; }
    [[nodiscard]] Rgb Background() const { return m_background; }
    [[nodiscard]] bool ClearsFirst() const { return m_clearFirst; }
    [[nodiscard]] const std::vector<Vec2>& Points() const { return m_points; }
    [[nodiscard]] const std::vector<DrawPolygon>& Polygons() const { return m_polygons; }

    /// Whether `other` paints exactly what this list paints: the same view, background and
    /// polygons, bit for bit.
    [[nodiscard]] bool SameAs(const DrawList& other) const;
    /// The rows that painting this list paints otherwise than painting `was`, into `rows`
    /// (sorted, apart): those of every polygon in the one that is not in the other, in the
    /// same place among the rest. False when the view, background or clearing differ.
    bool ChangedRows(const DrawList& was, std::vector<RowSpan>& rows) const;

private:
    void ClipAgainst(int axis, float limit, bool keepBelow);

    int m_width = 0;
    int m_height = 0;
    Rgb m_background{};
    bool m_clearFirst = true;
    std::vector<Vec2> m_points;
    std::vector<DrawPolygon> m_polygons;
    // Clipping scratch, kept so that a frame allocates nothing once warmed up.
    std::vector<Vec2> m_clipIn;
    std::vector<Vec2> m_clipOut;
};

}  // namespace Engine::detail
