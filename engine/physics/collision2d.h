#pragma once
// What a collision notification tells the collider it is delivered for.

#include "engine/math.h"
#include "engine/ref.h"

namespace Engine {

class Collider2D;
class Rigidbody2D;

struct Collision2D {
    Ref<Collider2D> collider;         ///< the receiver's own collider
    Ref<Collider2D> otherCollider;    ///< the collider it touches
    Ref<Rigidbody2D> otherRigidbody;  ///< the body of the other collider; none when that one is static
    /// The other collider's velocity minus this one's at the contact point, metres per second,
    /// taken before the step resolved the contact (at exit: the bodies' current velocities).
    Vec2 relativeVelocity;
    Vec2 point;   ///< world contact point, metres; (0, 0) at exit
    Vec2 normal;  ///< unit contact normal pointing from the other collider toward this one; (0, 0) at exit
};

}  // namespace Engine
