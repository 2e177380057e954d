#pragma once
// A collider as its 2D body holds it. Colliders are authored in their object's local units;
// the object's scale sizes them, so the loader checks, the level builder and the fuzz target
// must all scale them the same way: this way.

#include <vector>

#include "core/level/level_data.h"

namespace Zorvik::Brikolt {

/// One collider in body-local units, the object's scale applied.
struct BodyShape {
    ShapeKind kind = ShapeKind::Box;
    Engine::Vec2 center{};               ///< Box, Circle: centre in body space.
    Engine::Vec2 halfSize{};             ///< Box: half width and half height.
    float radius = 0;                    ///< Circle.
    std::vector<Engine::Vec2> points{};  ///< Polygon: offset and scale applied, counter-clockwise.
    friend bool operator==(const BodyShape&, const BodyShape&) = default;
};

/// `collider` under the object scale `scale` (z ignored): the offset and polygon points scale
/// by the signed x and y, a box's size by their magnitudes, a circle's radius by the larger
/// magnitude. A mirroring scale (x·y < 0) reverses the points so they stay counter-clockwise.
[[nodiscard]] BodyShape ToBodyShape(const ColliderData& collider, Engine::Vec3 scale);

}  // namespace Zorvik::Brikolt
