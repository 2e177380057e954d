/*
 * Bakes an object's scale into one collider, filling only the fields its kind uses.
 */
#include "core/level/body_shape.h"

#include <algorithm>
#include <cmath>

namespace Zorvik::Brikolt {

BodyShape ToBodyShape(const ColliderData& collider, Engine::Vec3 scale) {
    BodyShape shape;
    shape.kind = collider.kind;
    shape.center = {collider.offset.x * scale.x, collider.offset.y * scale.y};
    switch (collider.kind) {
        case ShapeKind::Box:
            shape.halfSize = {0.5f * collider.size.x * std::fabs(scale.x), 0.5f * collider.size.y * std::fabs(scale.y)};
            break;
        case ShapeKind::Circle:
            // A circle cannot become an ellipse, so the larger scale wins: radius 0.5 under scale
            // (2, -3) gives 1.5.
            shape.radius = collider.radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
            break;
        case ShapeKind::Polygon:
            // The offset goes into each point below, so a centre kept here would count it twice.
            shape.center = {};
            for (Engine::Vec2 p : collider.points) {
                shape.points.push_back({(p.x + collider.offset.x) * scale.x, (p.y + collider.offset.y) * scale.y});
            }
            if (scale.x * scale.y < 0) std::reverse(shape.points.begin(), shape.points.end());
            break;
    }
    return shape;
}

}  // namespace Zorvik::Brikolt
