/*
 * Turns a ColliderDef into a live component: the kind picks the class and its own size, radius or
 * points, then the fields common to all kinds are set through the base class.
 */
#include "engine/physics/collider_def.h"

#include "engine/game_object.h"
#include "engine/physics/collider2d.h"

namespace Engine {

Collider2D& AddCollider2D(GameObject& object, const ColliderDef& def) {
    Collider2D* collider = nullptr;
    switch (def.kind) {
        case ShapeKind::Box: {
            auto& box = object.AddComponent<BoxCollider2D>();
            box.SetSize(def.size);
            collider = &box;
            break;
        }
        case ShapeKind::Circle: {
            auto& circle = object.AddComponent<CircleCollider2D>();
            circle.SetRadius(def.radius);
            collider = &circle;
            break;
        }
        case ShapeKind::Polygon: {
            auto& polygon = object.AddComponent<PolygonCollider2D>();
            polygon.SetPoints(def.points);
            collider = &polygon;
            break;
        }
    }
    // These setters only store values and mark the world changed, so the fixture is built later,
    // once, from the final fields.
    collider->SetOffset(def.offset);
    collider->SetTrigger(def.isTrigger);
    collider->SetFriction(def.friction);
    collider->SetBounciness(def.bounciness);
    return *collider;
}

}  // namespace Engine
