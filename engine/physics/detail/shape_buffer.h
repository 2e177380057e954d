#pragma once
// Room for the one Box2D shape a collider makes. Internal to the physics bridge.

#include <box2d/box2d.h>

namespace Engine::detail {

struct ShapeBuffer {
    b2PolygonShape polygon;
    b2CircleShape circle;
    bool isCircle = false;

    [[nodiscard]] const b2Shape& Get() const {
        if (isCircle) return circle;
        return polygon;
    }
};

}  // namespace Engine::detail
