#pragma once
// A level's colliders placed in the world, for the prover's static checks: where things sit
// and whether two of them overlap.

#include <vector>

#include "core/level/level_data.h"
#include "engine/math.h"

namespace Zorvik::Brikolt::App {

/// One collider in world units: a circle or a convex polygon.
struct WorldShape {
    bool isCircle = false;
    Engine::Vec2 center{};
    float radius = 0;
    std::vector<Engine::Vec2> points{};  ///< Polygon corners, counter-clockwise.
};

[[nodiscard]] std::vector<WorldShape> PlaceColliders(const std::vector<Zorvik::Brikolt::ColliderData>& colliders,
                                                     const Zorvik::Brikolt::PoseData& pose);

/// The smallest box holding every shape.
struct Bounds {
    Engine::Vec2 min{1e30f, 1e30f};
    Engine::Vec2 max{-1e30f, -1e30f};
};
[[nodiscard]] Bounds BoundsOf(const std::vector<WorldShape>& shapes);

/// How deep two shapes overlap (world units); 0 or less when they do not.
[[nodiscard]] float Penetration(const WorldShape& a, const WorldShape& b);

}  // namespace Zorvik::Brikolt::App
