#pragma once
// The constraint switch: frees every constraint of a body (reached from an authored event).

#include "engine/component.h"
#include "engine/ref.h"

namespace Engine {
class Rigidbody2D;
}

namespace Zorvik::Brikolt {

class PositionConstraintsHandler : public Engine::Component {
public:
    Engine::Ref<Engine::Rigidbody2D> rigidbody2D;  ///< the body to free
    bool isToUnfreezeAll = false;                  ///< whether SetPositionConstraint does anything

    /// Frees position x, position y and rotation of `rigidbody2D` when `isToUnfreezeAll`.
    void SetPositionConstraint();
};

}  // namespace Zorvik::Brikolt
