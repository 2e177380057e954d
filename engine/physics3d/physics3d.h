#pragma once
// Ray queries against the 3D colliders of the running scene.

#include <limits>
#include <optional>

#include "engine/math.h"
#include "engine/physics/ray.h"
#include "engine/ref.h"

namespace Engine {

class Collider3D;

struct RaycastHit3D {
    Ref<Collider3D> collider;
    Vec3 point;
    float distance = 0.0f;
};

class Physics3D {
public:
    /// The nearest enabled 3D collider the ray meets within `maxDistance`; ties go to the older.
    [[nodiscard]] static std::optional<RaycastHit3D> Raycast(
        const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity());
};

}  // namespace Engine
