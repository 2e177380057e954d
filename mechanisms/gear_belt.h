#pragma once
// A conveyor: every physics step a body touches it, the body is moved along `pushDirection` at
// `moveSpeed` by setting its position (its velocity is left alone).

#include "engine/component.h"
#include "engine/math.h"
#include "engine/physics/contact_listener2d.h"

namespace Zorvik::Brikolt {

class GearBelt : public Engine::Component, public Engine::ContactListener2D {
public:
    Engine::Vec2 pushDirection{-1, 0};  ///< used normalised; a zero vector moves nothing
    float moveSpeed = 0.3f;             ///< metres per second

    void OnCollisionStay2D(const Engine::Collision2D& collision) override;
};

}  // namespace Zorvik::Brikolt
