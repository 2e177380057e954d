#pragma once
// A pop-in: the object collapses, then grows to full size along a curve. With Reduce motion on
// it does not grow: it is there at full size and fades in.

#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "ui/motion/motion_curve.h"

namespace Engine {
class Graphic;
}

namespace Zorvik::Lintrace {

class ScaleAnimation : public Engine::Component {
public:
    /// Seconds of game time from activation to the grow; above 0 the object sits at scale 0 meanwhile.
    float startAnimationDelay = 0.0f;
    /// Final uniform scale.
    float targetScale = 1.0f;
    /// Seconds the grow takes.
    float duration = 0.75f;
    /// Easing of the grow.
    Zorvik::Brikolt::MotionCurve animationCurve;

    /// The scale the grow starts from.
    static constexpr float kStartScale = 0.2f;

    /// Collapses the object when there is a wait, then schedules the grow.
    void OnEnable() override;

    /// Sets the scale to 0.2 and grows it to `targetScale` over `duration`; run by name.
    void PlayAnimation();

private:
    void FadeIn();

    std::vector<std::pair<Engine::Ref<Engine::Graphic>, float>> m_faded;  // each graphic's own opacity
};

}  // namespace Zorvik::Lintrace
