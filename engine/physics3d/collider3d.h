#pragma once
// 3D colliders for ray picking: a box or a sphere in its object's space. They take part in no
// simulation; the carriers fly on their own integrator.

#include <optional>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/physics/ray.h"

namespace Engine {

class Collider3D : public Component {
public:
    /// Centre of the shape in the object's local space.
    Vec3 center;

    void OnEnable() override;
    void OnDisable() override;
    /// Distance along the ray (in world units) where it first meets the shape, if it does.
    [[nodiscard]] virtual std::optional<float> Intersect(const Ray& ray) const = 0;
};

class BoxCollider3D : public Collider3D {
public:
    /// Full extents in the object's local space.
    Vec3 size{1, 1, 1};
    [[nodiscard]] std::optional<float> Intersect(const Ray& ray) const override;
};

class SphereCollider3D : public Collider3D {
public:
    /// Radius in local units; the largest axis of the object's scale stretches it.
    float radius = 0.5f;
    [[nodiscard]] std::optional<float> Intersect(const Ray& ray) const override;
};

}  // namespace Engine
