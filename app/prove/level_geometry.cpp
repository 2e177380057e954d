/*
 * Places colliders in the world, boxes them in and measures how far two of them overlap.
 * PlaceColliders applies scale, turn and position once, and the bounds and overlap code works on
 * the resulting shapes without knowing about poses. Everything is flat: the z position is not
 * used, and the turn is taken about z. The overlap test holds for convex shapes.
 */
#include "app/prove/level_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/level/body_shape.h"

namespace Zorvik::Brikolt::App {

using Zorvik::Brikolt::ShapeKind;

namespace {

// Takes radians and turns counter-clockwise with y up: (1, 0) turned by a quarter becomes (0, 1).
Engine::Vec2 Turn(Engine::Vec2 v, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// A turn about z alone stores the sine of half the angle in z and the cosine in w, so z = w =
// 0.707 gives a quarter turn.
float ZAngle(Engine::Quat q) { return 2.0f * std::atan2(q.z, q.w); }

float DotV(Engine::Vec2 a, Engine::Vec2 b) { return a.x * b.x + a.y * b.y; }

// Overlap of the two shapes' projections on `axis` (unit length).
float Overlap(const WorldShape& a, const WorldShape& b, Engine::Vec2 axis) {
    // A circle reaches its radius to both sides of its centre on any axis; a polygon's span comes
    // from its outermost corners. This needs a unit axis, or the radius and the corners would be
    // on different scales.
    auto project = [&](const WorldShape& s) {
        if (s.isCircle) {
            const float c = DotV(s.center, axis);
            return std::pair{c - s.radius, c + s.radius};
        }
        float low = std::numeric_limits<float>::max(), high = std::numeric_limits<float>::lowest();
        for (Engine::Vec2 p : s.points) {
            low = std::min(low, DotV(p, axis));
            high = std::max(high, DotV(p, axis));
        }
        return std::pair{low, high};
    };
    const auto [aLow, aHigh] = project(a);
    const auto [bLow, bHigh] = project(b);
    // Spans 0 to 3 and 2 to 5 overlap by 1; spans 0 to 1 and 2 to 5 give -1, the gap between them.
    // A span inside another gives its own length.
    return std::min(aHigh, bHigh) - std::max(aLow, bLow);
}

void AddEdgeNormals(const WorldShape& s, std::vector<Engine::Vec2>& axes) {
    for (std::size_t i = 0; i < s.points.size(); ++i) {
        // The last corner wraps to the first to close the outline. A circle has no points and adds
        // no axes here.
        const Engine::Vec2 p = s.points[i], q = s.points[(i + 1) % s.points.size()];
        const Engine::Vec2 edge{q.x - p.x, q.y - p.y};
        const float length = std::hypot(edge.x, edge.y);
        // A repeated corner makes an edge of no length, which has no direction and would divide by
        // zero. Which way the normal points does not matter, as the overlap is the same on the
        // opposite axis.
        if (length > 0) axes.push_back({edge.y / length, -edge.x / length});
    }
}

}  // namespace

std::vector<WorldShape> PlaceColliders(const std::vector<Zorvik::Brikolt::ColliderData>& colliders,
                                       const Zorvik::Brikolt::PoseData& pose) {
    const float angle = ZAngle(pose.rotation);
    const Engine::Vec2 at{pose.position.x, pose.position.y};
    auto place = [&](Engine::Vec2 local) {
        // Turning comes before moving, so the collider turns about its own origin and not about
        // the world's.
        const Engine::Vec2 turned = Turn(local, angle);
        return Engine::Vec2{at.x + turned.x, at.y + turned.y};
    };
    std::vector<WorldShape> shapes;
    for (const auto& collider : colliders) {
        const Zorvik::Brikolt::BodyShape body = Zorvik::Brikolt::ToBodyShape(collider, pose.scale);
        WorldShape shape;
        switch (body.kind) {
            case ShapeKind::Circle:
                shape.isCircle = true;
                shape.center = place(body.center);
                shape.radius = body.radius;
                break;
            case ShapeKind::Box: {
                const Engine::Vec2 c = body.center, h = body.halfSize;
                // The corners go round the box in order, because AddEdgeNormals takes each
                // neighbouring pair as an edge.
                for (Engine::Vec2 corner : {Engine::Vec2{c.x - h.x, c.y - h.y}, Engine::Vec2{c.x + h.x, c.y - h.y},
                                            Engine::Vec2{c.x + h.x, c.y + h.y}, Engine::Vec2{c.x - h.x, c.y + h.y}}) {
                    shape.points.push_back(place(corner));
                }
                break;
            }
            case ShapeKind::Polygon:
                for (Engine::Vec2 p : body.points) shape.points.push_back(place(p));
                break;
        }
        shapes.push_back(std::move(shape));
    }
    return shapes;
}

Bounds BoundsOf(const std::vector<WorldShape>& shapes) {
    Bounds b;
    auto grow = [&](Engine::Vec2 low, Engine::Vec2 high) {
        // The bounds start inverted, so the first shape sets all four sides. An empty list hands
        // back the inverted bounds.
        b.min = {std::min(b.min.x, low.x), std::min(b.min.y, low.y)};
        b.max = {std::max(b.max.x, high.x), std::max(b.max.y, high.y)};
    };
    for (const auto& s : shapes) {
        if (s.isCircle)
            grow({s.center.x - s.radius, s.center.y - s.radius}, {s.center.x + s.radius, s.center.y + s.radius});
        for (Engine::Vec2 p : s.points) grow(p, p);
    }
    return b;
}

float Penetration(const WorldShape& a, const WorldShape& b) {
    // Separating axes: every edge normal, and for a circle the direction to the nearest corner
    // (or between the centres for two circles).
    std::vector<Engine::Vec2> axes;
    AddEdgeNormals(a, axes);
    AddEdgeNormals(b, axes);
    auto towards = [&](Engine::Vec2 from, Engine::Vec2 to) {
        const Engine::Vec2 d{to.x - from.x, to.y - from.y};
        const float length = std::hypot(d.x, d.y);
        if (length > 0) axes.push_back({d.x / length, d.y / length});
    };
    for (const auto* circle : {&a, &b}) {
        const WorldShape& other = circle == &a ? b : a;
        if (!circle->isCircle) continue;
        if (other.isCircle) {
            towards(circle->center, other.center);
            continue;
        }
        const auto nearest =
            std::min_element(other.points.begin(), other.points.end(), [&](Engine::Vec2 p, Engine::Vec2 q) {
                return std::hypot(p.x - circle->center.x, p.y - circle->center.y) <
                       std::hypot(q.x - circle->center.x, q.y - circle->center.y);
            });
        if (nearest != other.points.end()) towards(circle->center, *nearest);
    }
    // Two circles on the same centre give no direction, and any axis serves them. Without this one
    // the loop below would not run and the result would be the largest float.
    if (axes.empty()) axes.push_back({1, 0});
    float least = std::numeric_limits<float>::max();
    // A single axis with a gap brings the result to 0 or less, which proves the shapes apart. Two
    // upright squares of side 2 with centres 1.5 apart along x overlap by 0.5 on x and 2 on y, so
    // the depth is 0.5.
    for (Engine::Vec2 axis : axes) least = std::min(least, Overlap(a, b, axis));
    return least;
}

}  // namespace Zorvik::Brikolt::App
