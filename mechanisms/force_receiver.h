#pragma once
// Takes a hit (from a ForceApplier or an authored event): runs its own authored event, then gives
// one impulse, a torque to its own body or a push to its own or another body.

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "mechanisms/authored_event.h"
#include "mechanisms/force_receiver_def.h"

namespace Engine {
class Rigidbody2D;
}

namespace Zorvik::Brikolt {

class ForceReceiver : public Engine::Component, public ForceReceiverDef {
public:
    using Def = ForceReceiverDef;

    AuthoredEvent onForceReceive;  ///< run on every accepted hit, before the impulse
    Engine::Ref<Engine::Rigidbody2D> bodyToApplyForce;  ///< takes the push instead of its own body
    Engine::Ref<Engine::Rigidbody2D> rigidbody2D;       ///< its own body
    bool isAlreadyReceived = false;

    void OnCreate() override;
    void ApplyForce();
};

}  // namespace Zorvik::Brikolt
