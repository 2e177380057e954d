#pragma once
// What a 2D collider is made from, with the defaults every collider starts with; AddCollider2D
// builds the matching collider component from one.

#include <vector>

#include "engine/math.h"

namespace Engine {

class Collider2D;
class GameObject;

enum class ShapeKind { Box, Circle, Polygon };

/// One collider in its object's local units (before the object's scale).
struct ColliderDef {
    ShapeKind kind = ShapeKind::Box;
    Vec2 size{1, 1};             ///< Box: full width and height.
    float radius = 0.5f;         ///< Circle.
    std::vector<Vec2> points{};  ///< Polygon: 3..8 points, convex.
    Vec2 offset{};               ///< Shape centre (Box, Circle) or shift of every point (Polygon).
    bool isTrigger = false;      ///< overlaps are reported, nothing is pushed; adds no mass
    float friction = 0.4f;       ///< >= 0
    float bounciness = 0.0f;     ///< restitution, >= 0
    friend bool operator==(const ColliderDef&, const ColliderDef&) = default;
};

[[nodiscard]] inline ColliderDef DefaultColliderDef() { return {}; }

/// Adds to `object` the Box, Circle or Polygon collider `def` describes.
Collider2D& AddCollider2D(GameObject& object, const ColliderDef& def);

}  // namespace Engine
