#pragma once
// Gravity of free-flying 3D bodies; the one place it is set.

#include "engine/math.h"

namespace Engine {

/// World gravity, metres per second squared.
inline constexpr Vec3 kGravity{0.0f, -9.81f, 0.0f};

}  // namespace Engine
