#pragma once
// A half-line in world space; a camera makes one through each screen point.

#include "engine/math.h"

namespace Engine {

struct Ray {
    Vec3 origin;     ///< world position where the ray starts, metres
    Vec3 direction;  ///< world direction; need not be of unit length
};

}  // namespace Engine
