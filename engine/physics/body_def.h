#pragma once
// What a 2D rigid body is made from, with the defaults every body starts with. A Rigidbody2D is
// its def plus the live body; level files hold defs and hand them over whole.

namespace Engine {

enum class BodyType2D { Dynamic, Kinematic, Static };

struct BodyDef {
    BodyType2D bodyType = BodyType2D::Dynamic;
    float mass = 1.0f;             ///< kilograms, whatever the collider areas; > 0
    float gravityScale = 1.0f;     ///< multiplies gravity for this body
    bool freezeRotation = false;   ///< the body never turns
    bool freezePositionX = false;  ///< world x stays (a joint to the world, re-anchored when code moves the body)
    bool freezePositionY = false;  ///< world y stays (likewise)
    float linearDamping = 0.0f;    ///< per second, >= 0
    float angularDamping = 0.05f;  ///< per second, >= 0
    friend bool operator==(const BodyDef&, const BodyDef&) = default;
};

[[nodiscard]] constexpr BodyDef DefaultBodyDef() { return {}; }

}  // namespace Engine
