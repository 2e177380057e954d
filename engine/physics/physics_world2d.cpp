/*
 * Passes 2D queries on to the current runtime's physics world and keeps gravity and the trigger
 * setting in globals that outlive any world. Without a world, queries come back empty, while
 * settings can still be read and changed.
 */
#include "engine/physics/physics_world2d.h"

#include <cmath>

#include "engine/log.h"
#include "engine/physics/detail/world.h"
#include "engine/physics/physics_layers.h"

namespace Engine {
namespace {

Vec2 g_gravity{0.0f, -9.81f};
bool g_queriesHitTriggers = true;

}  // namespace

int Physics2D::DefaultRaycastLayers() {
    int mask = kAllLayers;
    // With "Ignore Raycast" on layer 1 the mask becomes ~(1 << 1) = -3, all bits but bit 1. When
    // no layer has that name, NameToLayer gives -1, which must not be used as a shift, so the mask
    // keeps all layers.
    if (int ignored = PhysicsLayers::NameToLayer(PhysicsLayers::kIgnoreRaycast); ignored >= 0) mask &= ~(1 << ignored);
    return mask;
}

std::optional<RaycastHit2D> Physics2D::GetRayIntersection(const Ray& ray, float maxDistance, int layerMask) {
    detail::World* world = detail::World::Current();
    if (!world) return std::nullopt;
    return world->RayIntersection(ray, maxDistance, layerMask);
}

std::vector<Ref<Collider2D>> Physics2D::OverlapPoint(Vec2 point, int layerMask) {
    detail::World* world = detail::World::Current();
    if (!world) return {};
    return world->OverlapPoint(point, layerMask);
}

bool Physics2D::QueriesHitTriggers() { return g_queriesHitTriggers; }

void Physics2D::SetQueriesHitTriggers(bool hit) { g_queriesHitTriggers = hit; }

Vec2 Physics2D::Gravity() { return g_gravity; }

void Physics2D::SetGravity(Vec2 gravity) {
    if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y)) {
        Log::Write("Physics2D: gravity that is not finite was refused");
        return;
    }
    g_gravity = gravity;
    if (detail::World* world = detail::World::Current()) world->SetGravity(gravity);
}

bool Physics2D::HasWorld() { return detail::World::Current() != nullptr; }

}  // namespace Engine
