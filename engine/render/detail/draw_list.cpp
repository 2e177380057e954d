/*
 * Gathers a scene as convex polygons that share one array of points, each polygon naming its
 * stretch by first index and count. Reset comes first, since adding a polygon tests and clips it
 * against the view size set there. A polygon is stored only once it has passed every test, so a
 * dropped one leaves no stray points. Two finished lists can then be compared, either whole or for
 * the rows where their paintings differ, which is what a partial repaint needs.
 */
#include "engine/render/detail/draw_list.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Engine::detail {

void DrawList::Reset(int width, int height, Rgb background, bool clearFirst) {
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
    m_background = background;
    m_clearFirst = clearFirst;
    // Clearing keeps the vectors' storage, so the next frame refills it without allocating.
    m_points.clear();
    m_polygons.clear();
}

void DrawList::AddConvex(std::span<const Vec2> polygon, Rgba color, Finish finish) {
    if (polygon.size() < 3) return;
    float minX = polygon[0].x, maxX = minX, minY = polygon[0].y, maxY = minY;
    for (Vec2 p : polygon) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const float width = static_cast<float>(m_width);
    const float height = static_cast<float>(m_height);
    if (maxX <= 0.0f || maxY <= 0.0f || minX >= width || minY >= height) return;

    // An index rather than a pointer, because m_points may move as it grows.
    const auto first = static_cast<std::uint32_t>(m_points.size());
    const bool inBand =
        minX >= -kGuardBand && minY >= -kGuardBand && maxX <= width + kGuardBand && maxY <= height + kGuardBand;
    if (inBand) {
        m_points.insert(m_points.end(), polygon.begin(), polygon.end());
    } else {
        // Each pass reads m_clipIn and leaves its result there for the next one.
        m_clipIn.assign(polygon.begin(), polygon.end());
        ClipAgainst(0, -kGuardBand, false);
        ClipAgainst(0, width + kGuardBand, true);
        ClipAgainst(1, -kGuardBand, false);
        ClipAgainst(1, height + kGuardBand, true);
        // A long slanted polygon can have a box that meets the view and yet pass outside a corner
        // of the band, so clipping may leave nothing.
        if (m_clipIn.size() < 3) return;
        m_points.insert(m_points.end(), m_clipIn.begin(), m_clipIn.end());
    }
    // ChangedRows adds the feather to a row number and casts to int, which a NaN or an infinity
    // would make undefined.
    if (!std::isfinite(finish.feather) || finish.feather < 0.0f) finish.feather = 0.0f;
    finish.feather = std::min(finish.feather, kGuardBand);
    m_polygons.push_back({first, static_cast<std::uint32_t>(m_points.size()) - first, color, finish});
}

bool DrawList::SameAs(const DrawList& other) const {
    // Comparing bits makes 0.0 and -0.0 differ, which at worst reports a change where none shows.
    auto sameBits = [](const auto& a, const auto& b) {
        return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof a[0]) == 0);
    };
    auto samePolygon = [](const DrawPolygon& a, const DrawPolygon& b) {
        return a.first == b.first && a.count == b.count && a.color == b.color &&
               std::memcmp(&a.finish, &b.finish, sizeof a.finish) == 0;
    };
    return m_width == other.m_width && m_height == other.m_height && m_background == other.m_background &&
           m_clearFirst == other.m_clearFirst && sameBits(m_points, other.m_points) &&
           std::equal(m_polygons.begin(), m_polygons.end(), other.m_polygons.begin(), other.m_polygons.end(),
                      samePolygon);
}

bool DrawList::ChangedRows(const DrawList& was, std::vector<RowSpan>& rows) const {
    rows.clear();
    if (m_width != was.m_width || m_height != was.m_height || m_background != was.m_background ||
        m_clearFirst != was.m_clearFirst) {
        // Here `rows` is empty too, so only the result tells this from two equal lists, which give
        // true.
        return false;
    }
    // `first` is not compared: a polygon added earlier shifts the indices of all later ones,
    // though their points stay the same.
    auto same = [&](const DrawPolygon& a, const DrawPolygon& b) {
        return a.count == b.count && a.color == b.color && std::memcmp(&a.finish, &b.finish, sizeof a.finish) == 0 &&
               std::memcmp(m_points.data() + a.first, was.m_points.data() + b.first, a.count * sizeof(Vec2)) == 0;
    };
    // What both lists start and end with is painted alike; what lies between differs.
    const std::vector<DrawPolygon>& now = m_polygons;
    const std::vector<DrawPolygon>& then = was.m_polygons;
    std::size_t head = 0;
    while (head < now.size() && head < then.size() && same(now[head], then[head])) ++head;
    std::size_t tail = 0;
    // Stopping short of the head keeps a polygon from being matched twice. With A A before and A A
    // A now, head is 2 and tail stays 0, leaving one A as the change.
    while (tail < now.size() - head && tail < then.size() - head &&
           same(now[now.size() - 1 - tail], then[then.size() - 1 - tail])) {
        ++tail;
    }
    // A soft edge or a shadow's blur reaches past the points; rows a little wide cost little.
    constexpr float kReach = 8.0f;
    auto add = [&](const DrawList& list, const DrawPolygon& polygon) {
        float top = list.m_points[polygon.first].y;
        float bottom = top;
        for (std::uint32_t i = 1; i < polygon.count; ++i) {
            top = std::fmin(top, list.m_points[polygon.first + i].y);
            bottom = std::fmax(bottom, list.m_points[polygon.first + i].y);
        }
        // With top 20.5, bottom 40 and feather 1, the reach is 9 and the span is rows 11 to 49,
        // the last excluded.
        const float reach = kReach + polygon.finish.feather;
        rows.push_back({std::clamp(static_cast<int>(std::floor(top - reach)), 0, m_height),
                        std::clamp(static_cast<int>(std::ceil(bottom + reach)), 0, m_height)});
    };
    for (std::size_t i = head; i < now.size() - tail; ++i) add(*this, now[i]);
    // The old polygons count as well: where one vanished or moved away, its rows must be
    // repainted.
    for (std::size_t i = head; i < then.size() - tail; ++i) add(was, then[i]);
    // Spans were added in paint order and may overlap, while SurfacePainter walks them forward
    // once, top to bottom.
    MergeRowSpans(rows);
    return true;
}

// One step of Sutherland-Hodgman: keeps the part of m_clipIn on one side of an axis line.
void DrawList::ClipAgainst(int axis, float limit, bool keepBelow) {
    auto coord = [axis](Vec2 p) { return axis == 0 ? p.x : p.y; };
    auto inside = [&](Vec2 p) { return keepBelow ? coord(p) <= limit : coord(p) >= limit; };
    m_clipOut.clear();
    const std::size_t n = m_clipIn.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 a = m_clipIn[i];
        const Vec2 b = m_clipIn[(i + 1) % n];
        const bool aIn = inside(a);
        const bool bIn = inside(b);
        if (aIn) m_clipOut.push_back(a);
        if (aIn != bIn) {
            // One end is inside and the other is not, so the divisor is not zero. For a limit of
            // 100 between 80 and 120, t is 0.5.
            const float t = (limit - coord(a)) / (coord(b) - coord(a));
            Vec2 cut = a + (b - a) * t;
            (axis == 0 ? cut.x : cut.y) = limit;  // exactly on the line, whatever the rounding
            m_clipOut.push_back(cut);
        }
    }
    std::swap(m_clipIn, m_clipOut);
}

}  // namespace Engine::detail
