/*
 * Answers ray queries by testing the enabled colliders in turn and keeping the nearest hit.
 * Enabling a collider appends its handle to one shared list and disabling takes it out, so a
 * raycast walks just that list. Both shapes return a distance in world units, whatever the length
 * of the ray's direction, so hits on differently scaled objects compare directly.
 */
#include "engine/physics3d/collider3d.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/game_object.h"
#include "engine/physics3d/physics3d.h"

namespace Engine {
namespace {

// Enabled colliders, oldest first, by handle: a destroyed one simply stops resolving.
std::vector<Ref<Collider3D>>& EnabledColliders() {
    static std::vector<Ref<Collider3D>> colliders;
    return colliders;
}

// The ray in the object's local space (scale included), so shapes are tested unrotated.
Ray ToLocal(const GameObject& object, const Ray& ray) {
    Quat inverse = Inverse(object.Rotation());
    Vec3 scale = object.LossyScale();
    // The object's transform is undone in reverse: position, rotation, then scale. The direction
    // is not normalised again, so one t names the same point on both rays.
    Vec3 origin = InverseScale(Rotate(inverse, ray.origin - object.Position()), scale);
    Vec3 direction = InverseScale(Rotate(inverse, ray.direction), scale);
    return {origin, direction};
}

}  // namespace

void Collider3D::OnEnable() { EnabledColliders().emplace_back(this); }

void Collider3D::OnDisable() {
    auto& list = EnabledColliders();
    // std::remove keeps the rest in order, which the tie rule in Raycast rests on.
    list.erase(std::remove(list.begin(), list.end(), Ref<Collider3D>(this)), list.end());
}

std::optional<float> BoxCollider3D::Intersect(const Ray& ray) const {
    Ray local = ToLocal(Object(), ray);
    float tMin = 0.0f;
    float tMax = std::numeric_limits<float>::infinity();
    const float origin[3] = {local.origin.x - center.x, local.origin.y - center.y, local.origin.z - center.z};
    const float direction[3] = {local.direction.x, local.direction.y, local.direction.z};
    const float half[3] = {size.x * 0.5f, size.y * 0.5f, size.z * 0.5f};
    for (int axis = 0; axis < 3; ++axis) {
        // Parallel to this pair of faces, where dividing would blow up: a miss unless the ray
        // starts between them.
        if (std::fabs(direction[axis]) < 1e-12f) {
            if (origin[axis] < -half[axis] || origin[axis] > half[axis]) return std::nullopt;
            continue;
        }
        float t1 = (-half[axis] - origin[axis]) / direction[axis];
        float t2 = (half[axis] - origin[axis]) / direction[axis];
        if (t1 > t2) std::swap(t1, t2);
        // Keeps the overlap of the three axes' spans. For an unscaled unit box at the origin, a
        // ray from z = -5 with direction (0, 0, 2) enters at t = 2.25 and leaves at 2.75: distance
        // 4.5.
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return std::nullopt;
    }
    // The local ray is the world ray mapped affinely, so the parameter is shared.
    return tMin * Length(ray.direction);
}

std::optional<float> SphereCollider3D::Intersect(const Ray& ray) const {
    Vec3 scale = Object().LossyScale();
    float stretch = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    Vec3 centre = Object().TransformPoint(center);
    float r = radius * stretch;
    float length = Length(ray.direction);
    if (length == 0.0f) return std::nullopt;
    Vec3 d = ray.direction * (1.0f / length);
    Vec3 m = ray.origin - centre;
    float b = Dot(m, d);
    float c = Dot(m, m) - r * r;
    if (c > 0.0f && b > 0.0f) return std::nullopt;
    float discriminant = b * b - c;
    if (discriminant < 0.0f) return std::nullopt;
    // The nearer root: 5 units before a sphere of radius 1, b = -5 and c = 24, giving 4. From
    // inside it is negative, hence the clamp to 0.
    return std::max(0.0f, -b - std::sqrt(discriminant));
}

std::optional<RaycastHit3D> Physics3D::Raycast(const Ray& ray, float maxDistance) {
    std::optional<RaycastHit3D> best;
    for (const Ref<Collider3D>& ref : EnabledColliders()) {
        Collider3D* collider = ref.Get();
        if (!collider || !collider->IsActiveAndEnabled()) continue;
        std::optional<float> t = collider->Intersect(ray);
        if (!t || *t > maxDistance) continue;
        if (!best || *t < best->distance) {
            float length = Length(ray.direction);
            Vec3 point = ray.origin + ray.direction * (length > 0 ? *t / length : 0.0f);
            best = RaycastHit3D{ref, point, *t};
        }
    }
    return best;
}

}  // namespace Engine
