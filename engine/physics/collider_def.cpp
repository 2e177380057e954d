/*
 * Builds the collider component a ColliderDef describes: the kind picks the concrete type and the
 * one geometry field to copy, then the fields common to the collider types are set through the
 * base pointer.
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
            box.size = def.size;
            collider = &box;
            break;
        }
        case ShapeKind::Circle: {
            auto& circle = object.AddComponent<CircleCollider2D>();
            circle.radius = def.radius;
            collider = &circle;
            break;
        }
        case ShapeKind::Polygon: {
            auto& polygon = object.AddComponent<PolygonCollider2D>();
            polygon.points = def.points;
            collider = &polygon;
            break;
        }
    }
    // collider is still null here unless a case above set it, so a new ShapeKind needs its own
    // case.
    collider->offset = def.offset;
    collider->isTrigger = def.isTrigger;
    collider->friction = def.friction;
    collider->bounciness = def.bounciness;
    return *collider;
}

}  // namespace Engine
