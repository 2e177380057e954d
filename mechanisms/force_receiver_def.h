#pragma once
// What a level says about a force receiver's own hit: held whole by the ForceReceiver component
// and by the level data (which adds the names it refers to).

#include "engine/math.h"

namespace Zorvik::Brikolt {

struct ForceReceiverDef {
    float forceAmountToReceive = 0;        ///< newton seconds per unit of direction: the linear impulse
    Engine::Vec2 forceReceiveDirection{};  ///< not normalised; the impulse is amount × direction
    bool isToAddForce = false;             ///< true: a torque impulse to its own body, no push
    float torqueAmt = 0;                   ///< newton metre seconds: the torque impulse
    bool isToDetectMultipleForce = false;  ///< true: every hit; false: only the first
    friend bool operator==(const ForceReceiverDef&, const ForceReceiverDef&) = default;
};

}  // namespace Zorvik::Brikolt
