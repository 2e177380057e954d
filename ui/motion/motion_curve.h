#pragma once
// The easing curve a motion effect is authored with.

#include <functional>

#include "engine/tween/tween_handle.h"

namespace Zorvik::Brikolt {

/// Progress shaping, f(0) = 0 and f(1) = 1 (may overshoot between); empty: the tweens' default ease.
using MotionCurve = std::function<float(float)>;

/// Gives `tween` the curve when one is set; an unset curve keeps the default ease rather than
/// freezing the tween at its start.
inline Engine::TweenHandle WithCurve(Engine::TweenHandle tween, const MotionCurve& curve) {
    return curve ? tween.SetEase(curve) : tween;
}

}  // namespace Zorvik::Brikolt
