#include "mechanisms/force_applier.h"

#include "engine/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "mechanisms/force_receiver.h"

namespace Zorvik::Brikolt {

void ForceApplier::OnCollisionEnter2D(const Engine::Collision2D& collision) {
    if (!IsActiveAndEnabled()) return;
    Engine::Collider2D* other = collision.otherCollider.Get();
    if (!other) return;
    // The receiver sits with the body the other collider belongs to, or on the collider's own object.
    ForceReceiver* receiver = other->Object().GetComponent<ForceReceiver>();
    if (!receiver) {
        if (Engine::Rigidbody2D* body = collision.otherRigidbody.Get())
            receiver = body->Object().GetComponent<ForceReceiver>();
    }
    if (receiver) receiver->ApplyForce();
}

}  // namespace Zorvik::Brikolt
