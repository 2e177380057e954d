#pragma once
// The constraint switch: frees every constraint of a body (reached from an authored event).

#include "engine/component.h"
#include "engine/ref.h"
#include "mechanisms/position_constraints_def.h"

namespace Engine {
class Rigidbody2D;
}

namespace Zorvik::Brikolt {

class PositionConstraintsHandler : public Engine::Component, public PositionConstraintsDef {
public:
    using Def = PositionConstraintsDef;

    Engine::Ref<Engine::Rigidbody2D> rigidbody2D;  ///< the body to free

    /// Frees position x, position y and rotation of `rigidbody2D` when `isToUnfreezeAll`.
    void SetPositionConstraint();
};

}  // namespace Zorvik::Brikolt
