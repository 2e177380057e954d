/*
 * Each accepted hit invokes the listeners, sets the latch and then gives a torque or a push, both
 * starting from the body OnCreate looked up.
 */
#include "mechanisms/force_receiver.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics/rigidbody2d.h"

namespace Zorvik::Brikolt {

void ForceReceiver::OnCreate() { rigidbody2D = Object().GetComponent<Engine::Rigidbody2D>(); }

void ForceReceiver::ApplyForce() {
    if (!isToDetectMultipleForce && isAlreadyReceived) return;
    if (onForceReceive.HasListeners()) onForceReceive.Invoke();
    isAlreadyReceived = true;
    // This branch returns even without a body, so bodyToApplyForce matters only for a push.
    if (isToAddForce) {
        if (Engine::Rigidbody2D* own = rigidbody2D.Get()) own->AddTorque(torqueAmt, Engine::ForceMode2D::Impulse);
        return;
    }
    Engine::Rigidbody2D* body = rigidbody2D.Get();
    if (Engine::Rigidbody2D* other = bodyToApplyForce.Get()) {
        body = other;
        Engine::Log::Write("Apppppdfaspasdfashd", ObjectHandle().Id());
    }
    if (body) {
        // The direction's length scales the push: amount 2 with direction (3, 0) gives (6, 0).
        body->AddForce({forceAmountToReceive * forceReceiveDirection.x, forceAmountToReceive * forceReceiveDirection.y},
                       Engine::ForceMode2D::Impulse);
    }
}

}  // namespace Zorvik::Brikolt
