#pragma once
// Queries and settings of the 2D physics world.
//
// Each runtime has one Box2D world, made when its first Rigidbody2D or Collider2D is created and
// destroyed with its last one; a scene switch destroys every body of the old scene first, so each
// loaded scene starts a fresh world (unless a collider survives the load). The world steps after
// every fixed step of the runtime (0.02 s, 8 velocity and 3 position iterations):
//   1. colliders take their object's shape, scale, layer and material when these changed;
//   2. kinematic bodies get the velocity that carries them to their object's pose within the
//      step (a kinematic child of a moving carrier is moved this way and pushes what it meets;
//      a jump too far for one step is a teleport); static bodies, and dynamic bodies whose object
//      was moved by code since the last step, are put at their object's pose;
//   3. Box2D steps;
//   4. dynamic bodies write x, y and the z angle back to their object, which keeps its z;
//   5. contact and trigger notifications of the step are delivered (contact_listener2d.h).
// Contacts and triggers only happen where at least one of the two bodies is dynamic: a kinematic
// body meets neither static colliders nor other kinematic bodies, triggers included.

#include <limits>
#include <optional>
#include <vector>

#include "engine/math.h"
#include "engine/physics/ray.h"
#include "engine/physics/raycast_hit2d.h"
#include "engine/ref.h"

namespace Engine {

class Collider2D;

class Physics2D {
public:
    /// Every layer.
    static constexpr int kAllLayers = -1;
    /// Every layer but "Ignore Raycast" (evaluated at each call, as layers come from settings).
    [[nodiscard]] static int DefaultRaycastLayers();

    /// The collider under the ray closest to the ray's origin. Each 2D collider is a flat shape in
    /// the plane z = its object's world z, where its object is now. Ties go to solid colliders
    /// before triggers, then to the older collider. Triggers are hit unless QueriesHitTriggers()
    /// is off or their layer is left out of `layerMask` (bit n for layer n).
    [[nodiscard]] static std::optional<RaycastHit2D> GetRayIntersection(
        const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
        int layerMask = DefaultRaycastLayers());
    /// Every collider containing this world point (any z), oldest first.
    [[nodiscard]] static std::vector<Ref<Collider2D>> OverlapPoint(Vec2 point, int layerMask = DefaultRaycastLayers());

    /// Whether queries see triggers; on at start.
    [[nodiscard]] static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    /// Gravity of every world, metres per second squared; (0, -9.81) until settings or code change it.
    [[nodiscard]] static Vec2 Gravity();
    /// Sets gravity now and for worlds made later, and wakes sleeping bodies; non-finite values are refused.
    static void SetGravity(Vec2 gravity);

    /// Whether the current runtime has a physics world (it has a body or collider).
    [[nodiscard]] static bool HasWorld();
};

}  // namespace Engine
