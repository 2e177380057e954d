#pragma once
// What a level says about a conveyor, held whole by the GearBelt component and the level data.

#include "engine/math.h"

namespace Zorvik::Brikolt {

struct GearBeltDef {
    Engine::Vec2 pushDirection{-1, 0};  ///< used normalised; a zero vector moves nothing
    float moveSpeed = 0.3f;             ///< metres per second
    friend bool operator==(const GearBeltDef&, const GearBeltDef&) = default;
};

}  // namespace Zorvik::Brikolt
