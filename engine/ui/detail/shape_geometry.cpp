/*
 * Builds image shapes in two steps: ShapeOutline writes a convex outline in the unit square, and
 * FillMesh cuts it to the filled part and triangulates it. Straight fills keep one side of a line
 * through ClipHalfPlane; radial fills become a fan around the centre, with OutlineAt supplying the
 * two cut points. Both entry points clear their output first, so callers can reuse the buffers.
 */
#include "engine/ui/detail/shape_geometry.h"

#include <algorithm>
#include <cmath>

#include "engine/render/detail/row_bands.h"

namespace Engine::detail {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr int kCornerSegments = 8;
constexpr int kEllipseSegments = 48;
constexpr Vec2 kCenter{0.5f, 0.5f};

// Keeps the part of a convex polygon where dot(normal, p) <= limit (Sutherland-Hodgman, one edge).
void ClipHalfPlane(const std::vector<Vec2>& in, Vec2 normal, float limit, std::vector<Vec2>& out) {
    // Cleared before `in` is read, so the two must be different vectors.
    out.clear();
    const std::size_t n = in.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 a = in[i];
        const Vec2 b = in[(i + 1) % n];
        const float da = normal.x * a.x + normal.y * a.y - limit;
        const float db = normal.x * b.x + normal.y * b.y - limit;
        if (da <= 0.0f) out.push_back(a);
        // Strict signs keep a corner lying on the line from being added twice. With normal (1, 0)
        // and limit 0.25, the edge (0, 0) to (1, 0) has da -0.25 and db 0.75, so the cut lands at
        // (0.25, 0).
        if ((da < 0.0f && db > 0.0f) || (da > 0.0f && db < 0.0f)) out.push_back(a + (b - a) * (da / (da - db)));
    }
}

// Angle of a point about the centre, clockwise from 12 o'clock, in [0, 2 pi).
float ClockAngle(Vec2 p) {
    // The arguments are swapped and y negated to measure from 12 o'clock with y down: (1, 0.5)
    // gives pi/2, which is 3 o'clock.
    float a = std::atan2(p.x - kCenter.x, -(p.y - kCenter.y));
    return a < 0.0f ? a + 2.0f * kPi : a;
}

// Where the ray from the centre at clock angle `angle` leaves the convex outline.
Vec2 OutlineAt(const std::vector<Vec2>& outline, float angle) {
    const Vec2 d{std::sin(angle), -std::cos(angle)};
    float best = 0.0f;
    bool found = false;
    const std::size_t n = outline.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 a = outline[i] - kCenter;
        const Vec2 e = outline[(i + 1) % n] - outline[i];
        // Solves d * t = a + e * s by cross products: t is the distance along the ray, s the
        // position along the edge. An edge parallel to the ray has no single crossing and is
        // skipped.
        const float denom = d.x * e.y - d.y * e.x;
        if (std::fabs(denom) < 1e-9f) continue;
        const float t = (a.x * e.y - a.y * e.x) / denom;
        const float s = (a.x * d.y - a.y * d.x) / denom;
        // The slack on s keeps a ray through a corner from slipping between its two edges; t > 0
        // rejects the edges behind the centre.
        if (t > 0.0f && s >= -1e-6f && s <= 1.0f + 1e-6f && (!found || t < best)) {
            best = t;
            found = true;
        }
    }
    return kCenter + d * best;
}

void Fan(ShapeMesh& mesh, int first, int count) {
    // Gives count - 2 triangles sharing the first point, so 5 points make 3; fewer than 3 points
    // make none.
    for (int i = 1; i + 1 < count; ++i) {
        mesh.indices.push_back(first);
        mesh.indices.push_back(first + i);
        mesh.indices.push_back(first + i + 1);
    }
}

}  // namespace

void ShapeOutline(ImageShape shape, Vec2 radius, std::vector<Vec2>& out) {
    out.clear();
    switch (shape) {
        case ImageShape::Rect: out = {{0, 0}, {1, 0}, {1, 1}, {0, 1}}; return;
        case ImageShape::RoundedRect: {
            // Above 0.5 the corner centres would pass each other and the outline would cross
            // itself.
            const Vec2 r{std::clamp(radius.x, 0.0f, 0.5f), std::clamp(radius.y, 0.0f, 0.5f)};
            const Vec2 centers[4] = {{r.x, r.y}, {1 - r.x, r.y}, {1 - r.x, 1 - r.y}, {r.x, 1 - r.y}};
            for (int corner = 0; corner < 4; ++corner) {
                // Top-left starts at 9 o'clock; on screen (y down) growing angles turn clockwise.
                const float start = kPi + corner * 0.5f * kPi;
                // Both ends of the arc are included, giving 9 points a corner; the straight sides
                // are the joins between one corner's last point and the next one's first.
                for (int i = 0; i <= kCornerSegments; ++i) {
                    const float a = start + 0.5f * kPi * static_cast<float>(i) / kCornerSegments;
                    out.push_back({centers[corner].x + r.x * std::cos(a), centers[corner].y + r.y * std::sin(a)});
                }
            }
            return;
        }
        case ImageShape::Ellipse:
            // Starts at 12 o'clock and stops one step short of a full turn, so the first point is
            // not repeated.
            for (int i = 0; i < kEllipseSegments; ++i) {
                const float a = -0.5f * kPi + 2.0f * kPi * static_cast<float>(i) / kEllipseSegments;
                out.push_back({0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
            }
            return;
    }
}

void FillMesh(const std::vector<Vec2>& outline, FillMethod method, float amount, ShapeMesh& mesh) {
    mesh.points.clear();
    mesh.indices.clear();
    amount = std::clamp(amount, 0.0f, 1.0f);
    // FillMethod::None ignores the amount, so it still draws at 0.
    if (outline.size() < 3 || (method != FillMethod::None && amount <= 0.0f)) return;
    if (method == FillMethod::None || amount >= 1.0f) {
        mesh.points = outline;
        AppendRowBands(mesh.points, 0, mesh.indices);
        return;
    }
    if (method == FillMethod::Radial) {
        const float sweep = amount * 2.0f * kPi;
        std::vector<std::pair<float, Vec2>> inside;
        for (Vec2 p : outline) {
            const float a = ClockAngle(p);
            // Strict bounds, because the points at 0 and at the sweep are added separately below.
            // A quarter of the plain rectangle gives the centre, (0.5, 0), the corner (1, 0) and
            // (1, 0.5): two triangles.
            if (a > 0.0f && a < sweep) inside.emplace_back(a, p);
        }
        // The outline need not start at 12 o'clock (a rectangle starts top-left), while the fan
        // needs its points in clock order.
        std::sort(inside.begin(), inside.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        mesh.points.push_back(kCenter);
        mesh.points.push_back(OutlineAt(outline, 0.0f));
        for (const auto& [a, p] : inside) mesh.points.push_back(p);
        mesh.points.push_back(OutlineAt(outline, sweep));
        Fan(mesh, 0, static_cast<int>(mesh.points.size()));
        return;
    }
    Vec2 normal;
    float limit = 0.0f;
    switch (method) {
        case FillMethod::LeftToRight:
            normal = {1, 0};
            limit = amount;
            break;
        case FillMethod::RightToLeft:
            normal = {-1, 0};
            // -x <= amount - 1 means x >= 1 - amount, so 0.25 keeps the strip from 0.75 to 1.
            limit = amount - 1.0f;
            break;
        case FillMethod::TopToBottom:
            normal = {0, 1};
            limit = amount;
            break;
        case FillMethod::BottomToTop:
            normal = {0, -1};
            limit = amount - 1.0f;
            break;
        default: break;
    }
    ClipHalfPlane(outline, normal, limit, mesh.points);
    AppendRowBands(mesh.points, 0, mesh.indices);
}

}  // namespace Engine::detail
