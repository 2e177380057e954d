#pragma once
// The answer to a ray query against the 2D colliders.

#include "engine/math.h"
#include "engine/ref.h"

namespace Engine {

class Collider2D;

struct RaycastHit2D {
    Ref<Collider2D> collider;  ///< the collider hit
    Vec3 point;                ///< world point where the ray crosses the collider's plane, metres
    float distance = 0.0f;     ///< from the ray's origin to `point` along the ray, metres
};

}  // namespace Engine
