#pragma once
// A splash piece the player can knock away: flung on a 3D body exactly as an awake level piece is.

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace Engine {
class Rigidbody2D;
}

namespace Zorvik::Brikolt {

class HitAndRun : public Engine::Component {
public:
    Engine::Ref<Engine::Rigidbody2D> _rigidbody;  ///< its own 2D body
    float forceAmount = 1.0f;
    Engine::Vec3 forceDirection;  ///< world axes

    void OnCreate() override;
    void ApplyForce();
};

}  // namespace Zorvik::Brikolt
