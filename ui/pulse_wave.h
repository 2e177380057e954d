#pragma once
// The beat every pulsing highlight follows, so that pieces and their targets pulse together.

#include <cmath>
#include <numbers>

#include "engine/runtime.h"

namespace Zorvik::Brikolt {

/// 0..1 and back every `period` seconds of game time.
[[nodiscard]] inline float PulseWave(float period) {
    const double now = Engine::Runtime::Current()->Time().Time();
    return 0.5f + 0.5f * static_cast<float>(std::sin(2.0 * std::numbers::pi * now / period));
}

}  // namespace Zorvik::Brikolt
