#pragma once
// One grow-and-shrink pulse that draws the eye to an object, while the tutorial is still on.

#include "engine/component.h"
#include "engine/math.h"
#include "ui/motion/motion_curve.h"

namespace Zorvik::Brikolt {

class ScaleHighlight : public Engine::Component {
public:
    /// Seconds of game time from activation to the pulse.
    float startAnimationDelay = 0.0f;
    /// The scale the pulse returns to: the object's own scale, taken at each activation.
    Engine::Vec3 startScale{1, 1, 1};
    /// Added to each axis at the top of the pulse.
    float scaleUp = 0.2f;
    /// `startScale` plus `scaleUp` on each axis, taken at each activation.
    Engine::Vec3 targetScale{1.2f, 1.2f, 1.2f};
    /// Easing of both halves of the pulse.
    MotionCurve animationCurve;

    /// Seconds each stage takes: up, hold, down.
    static constexpr float kStageSeconds = 0.5f;

    /// Does nothing once the tutorial is done; otherwise takes the scales and schedules the pulse.
    void OnEnable() override;

    /// Grows to `targetScale`, holds, shrinks back to `startScale`, 0.5 s each; run by name.
    void PlayAnimation();
};

}  // namespace Zorvik::Brikolt
