#pragma once
// A conveyor: every physics step a body touches it, the body is moved along `pushDirection` at
// `moveSpeed` by setting its position (its velocity is left alone).

#include "engine/component.h"
#include "engine/physics/contact_listener2d.h"
#include "mechanisms/gear_belt_def.h"

namespace Zorvik::Brikolt {

class GearBelt : public Engine::Component, public Engine::ContactListener2D, public GearBeltDef {
public:
    using Def = GearBeltDef;

    /// The belt pushes whatever rests on it every step.
    [[nodiscard]] bool WantsStays() const override { return true; }
    void OnCollisionStay2D(const Engine::Collision2D& collision) override;
};

}  // namespace Zorvik::Brikolt
