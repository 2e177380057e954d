/*
 * Carries a touching body along by speed times the fixed timestep; a collider without a rigidbody
 * is left where it is.
 */
#include "mechanisms/gear_belt.h"

#include "engine/clock.h"
#include "engine/game_object.h"
#include "engine/physics/rigidbody2d.h"

namespace Zorvik::Brikolt {

void GearBelt::OnCollisionStay2D(const Engine::Collision2D& collision) {
    Engine::Rigidbody2D* body = collision.otherRigidbody.Get();
    if (!body) return;
    Engine::GameObject& other = body->Object();
    Engine::Vec3 position = other.Position();
    const float length = Engine::Length(pushDirection);
    // The threshold avoids dividing by a length near zero; (3, 4) has length 5 and becomes (0.6,
    // 0.8).
    const Engine::Vec2 direction = length > 0.00001f ? pushDirection * (1.0f / length) : Engine::Vec2{0, 0};
    const float step = moveSpeed * static_cast<float>(Engine::Clock::kFixedStep);
    other.SetPosition({position.x + direction.x * step, position.y + direction.y * step, position.z});
}

}  // namespace Zorvik::Brikolt
