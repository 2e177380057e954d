/*
 * Tells whether a world point lies inside a level's shapes. The point is carried into the object's
 * own frame, where its colliders stand unrotated, and tested there against one collider after
 * another until one holds it. The level-wide check flattens poses to x, y and a turn about z and
 * reuses the same single-object test.
 */
#include "tools/levelgen/geometry.h"

#include <cmath>

namespace Zorvik::Brikolt::LevelGen {

using namespace Zorvik::Brikolt;

namespace {

bool Contains(const ColliderData& c, Engine::Vec2 p) {
    switch (c.kind) {
        case ShapeKind::Box:
            return std::fabs(p.x - c.offset.x) <= c.size.x / 2 && std::fabs(p.y - c.offset.y) <= c.size.y / 2;
        case ShapeKind::Circle: return Engine::Length(p - c.offset) <= c.radius;
        case ShapeKind::Polygon: {
            // Inside a convex outline of either winding: on the same side of every edge.
            int sign = 0;
            for (std::size_t i = 0; i < c.points.size(); ++i) {
                Engine::Vec2 a = c.points[i] + c.offset;
                Engine::Vec2 b = c.points[(i + 1) % c.points.size()] + c.offset;
                float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
                int s = cross > 0 ? 1 : (cross < 0 ? -1 : 0);
                // A point on an edge's line takes no side, so the other edges decide; a point on
                // the outline itself counts as inside.
                if (s == 0) continue;
                if (sign == 0) sign = s;
                if (s != sign) return false;
            }
            return true;
        }
    }
    return false;
}

float Radians(Engine::Quat q) { return Engine::ZDegrees(q) * 3.14159265f / 180.0f; }

Engine::Vec2 Flat(Engine::Vec3 v) { return {v.x, v.y}; }

}  // namespace

bool Covers(const std::vector<ColliderData>& colliders, Engine::Vec2 position, float radians, Engine::Vec2 point) {
    // Undoes the placement, shift first and then turn. For an object at (2, 0) turned a quarter,
    // the world point (2, 1) gives d = (0, 1) and local (1, 0).
    Engine::Vec2 d = point - position;
    float c = std::cos(-radians), s = std::sin(-radians);
    Engine::Vec2 local{d.x * c - d.y * s, d.x * s + d.y * c};
    for (const ColliderData& collider : colliders) {
        if (Contains(collider, local)) return true;
    }
    return false;
}

// `except` is matched by propIndex among the pieces only; static parts and fail zones are checked
// whatever it is.
bool AnythingElseCovers(const LevelData& level, int except, Engine::Vec2 point) {
    for (const auto& piece : level.pieces) {
        if (piece.propIndex != except &&
            Covers(piece.colliders, Flat(piece.pose.position), Radians(piece.pose.rotation), point)) {
            return true;
        }
    }
    for (const auto& part : level.staticParts) {
        if (Covers(part.colliders, Flat(part.pose.position), Radians(part.pose.rotation), point)) return true;
    }
    for (const auto& zone : level.failZones) {
        if (Covers(zone.colliders, Flat(zone.pose.position), Radians(zone.pose.rotation), point)) return true;
    }
    return false;
}

}  // namespace Zorvik::Brikolt::LevelGen
