#pragma once
// The carrier a flung piece rides on: an object named "Carrier" with a unit 3D rigid body.

#include "engine/template.h"

namespace Engine {

/// A template of one object "Carrier" with a Rigidbody3D of mass 1 and inertia (1, 1, 1).
[[nodiscard]] Template MakeCarrierTemplate();

}  // namespace Engine
