/*
 * Decides whether a level holds too much to step, first by counting its colliders and then by
 * counting the pairs that overlap at the start. Each collider becomes an axis-aligned world box
 * tagged with its object's index. The boxes are sorted and swept along x, and an excess is
 * reported under the JSON path of the object with the highest pair count.
 */
#include "core/level/level_bounds.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/level/body_shape.h"

namespace Zorvik::Brikolt::LevelBounds {
namespace {

struct Bounds {
    float minX, minY, maxX, maxY;
    int owner;  // index into the owners' paths
};

// Rotates p by the angle whose cosine and sine are c and s, then shifts it. With 90 degrees and a
// position of (5, 2), the point (1, 0) lands on (5, 3).
Engine::Vec2 Place(Engine::Vec2 p, float c, float s, Engine::Vec3 at) {
    return {at.x + c * p.x - s * p.y, at.y + s * p.x + c * p.y};
}

// The world bounds of one collider, grown by the broad phase's margin.
Bounds WorldBounds(const ColliderData& collider, const PoseData& pose, int owner) {
    const BodyShape shape = ToBodyShape(collider, pose.scale);
    const float angle = Engine::ZDegrees(pose.rotation) * 3.14159265358979323846f / 180.0f;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    std::vector<Engine::Vec2> corners;
    float grow = kBoundsMargin;
    if (shape.kind == ShapeKind::Polygon) {
        corners = shape.points;
    } else if (shape.kind == ShapeKind::Circle) {
        corners = {shape.center};
        // A circle looks the same at any angle, so its centre is enough and the radius joins the
        // margin: radius 0.5 grows the box by 0.6 each way.
        grow += shape.radius;
    } else {
        const Engine::Vec2 h = shape.halfSize;
        const Engine::Vec2 m = shape.center;
        // All four corners are needed once the box is rotated: half sizes of 1 turned 45 degrees
        // reach about 1.41 from the centre, 1.51 with the margin.
        corners = {{m.x - h.x, m.y - h.y}, {m.x + h.x, m.y - h.y}, {m.x + h.x, m.y + h.y}, {m.x - h.x, m.y + h.y}};
    }
    Bounds b{INFINITY, INFINITY, -INFINITY, -INFINITY, owner};
    for (Engine::Vec2 p : corners) {
        const Engine::Vec2 w = Place(p, c, s, pose.position);
        b.minX = std::min(b.minX, w.x - grow);
        b.minY = std::min(b.minY, w.y - grow);
        b.maxX = std::max(b.maxX, w.x + grow);
        b.maxY = std::max(b.maxY, w.y + grow);
    }
    return b;
}

struct Owners {
    std::vector<std::string> paths;
    std::vector<Bounds> bounds;
    // An object without colliders still gets a path, so owner numbers stay equal to indices into
    // paths.
    template <class Object>
    void Add(const std::vector<Object>& objects, const char* list) {
        for (std::size_t i = 0; i < objects.size(); ++i) {
            const int owner = static_cast<int>(paths.size());
            paths.push_back(std::string("$.") + list + "[" + std::to_string(i) + "]");
            for (const ColliderData& collider : objects[i].colliders)
                bounds.push_back(WorldBounds(collider, objects[i].pose, owner));
        }
    }
};

// Sweeps along x; stops counting once past the limit.
std::optional<Problem> OverlapProblem(Owners& owners) {
    std::vector<Bounds>& all = owners.bounds;
    // Sorting reorders only the bounds; the owner stored in each still leads to its path.
    std::sort(all.begin(), all.end(), [](const Bounds& a, const Bounds& b) { return a.minX < b.minX; });
    std::vector<std::size_t> perOwner(owners.paths.size(), 0);
    std::size_t pairs = 0;
    for (std::size_t i = 0; i < all.size() && pairs <= kMaxStartPairs; ++i) {
        // Since minX never decreases along the list, the first box starting right of all[i].maxX
        // ends the row: no later one can reach back.
        for (std::size_t j = i + 1; j < all.size() && all[j].minX <= all[i].maxX; ++j) {
            // Colliders of one object are not a pair; boxes that merely touch do count.
            if (all[i].owner == all[j].owner || all[j].minY > all[i].maxY || all[i].minY > all[j].maxY) continue;
            ++pairs;
            ++perOwner[static_cast<std::size_t>(all[i].owner)];
            ++perOwner[static_cast<std::size_t>(all[j].owner)];
        }
    }
    // Exactly 6000 pairs still pass.
    if (pairs <= kMaxStartPairs) return std::nullopt;
    // On a tie the first object wins, in the order pieces, static parts, fail zones.
    const auto worst = std::max_element(perOwner.begin(), perOwner.end()) - perOwner.begin();
    return Problem{owners.paths[static_cast<std::size_t>(worst)],
                   "starts inside other colliders: more than " + std::to_string(kMaxStartPairs) +
                       " pairs of colliders overlap where the level starts, more than a phone can step; spread "
                       "the pieces out"};
}

}  // namespace

std::optional<Problem> SizeProblem(const LevelData& level) {
    std::size_t colliders = 0;
    for (const PieceData& piece : level.pieces) colliders += piece.colliders.size();
    for (const StaticPartData& part : level.staticParts) colliders += part.colliders.size();
    for (const FailZoneData& zone : level.failZones) colliders += zone.colliders.size();
    // Checked before the sweep, which therefore compares at most 500 * 499 / 2 = 124750 pairs.
    if (colliders > kMaxColliders) {
        return Problem{"$", "holds " + std::to_string(colliders) + " colliders (pieces, static parts and fail zones); " +
                                "at most " + std::to_string(kMaxColliders) + " can be stepped at 60 Hz on a phone"};
    }
    Owners owners;
    owners.Add(level.pieces, "pieces");
    owners.Add(level.staticParts, "staticParts");
    owners.Add(level.failZones, "failZones");
    return OverlapProblem(owners);
}

}  // namespace Zorvik::Brikolt::LevelBounds
