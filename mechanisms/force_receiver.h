#pragma once
// Takes a hit (from a ForceApplier or an authored event): runs its own authored event, then gives
// one impulse, a torque to its own body or a push to its own or another body.

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "mechanisms/authored_event.h"

namespace Engine {
class Rigidbody2D;
}

namespace Zorvik::Brikolt {

class ForceReceiver : public Engine::Component {
public:
    float forceAmountToReceive = 0;        ///< size of the linear impulse, newton seconds per unit of direction
    Engine::Vec2 forceReceiveDirection;    ///< not normalised
    AuthoredEvent onForceReceive;          ///< run on every accepted hit, before the impulse
    bool isToAddForce = false;             ///< true: a torque to its own body, no push
    float torqueAmt = 0;                   ///< the torque impulse
    bool isToDetectMultipleForce = false;  ///< true: every hit; false: only the first
    Engine::Ref<Engine::Rigidbody2D> bodyToApplyForce;  ///< takes the push instead of its own body
    Engine::Ref<Engine::Rigidbody2D> rigidbody2D;       ///< its own body
    bool isAlreadyReceived = false;

    void OnCreate() override;
    void ApplyForce();
};

}  // namespace Zorvik::Brikolt
