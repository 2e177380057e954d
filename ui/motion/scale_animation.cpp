#include "ui/motion/scale_animation.h"

#include <utility>
#include <vector>

#include "engine/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"
#include "ui/motion/reduce_motion.h"

namespace Zorvik::Lintrace {
namespace {

Engine::Vec3 Uniform(float s) { return {s, s, s}; }

}  // namespace

// The instant steps are written straight to the scale: a zero-second tween would only land at
// its first update, a frame later, and the object would flash at full size for that frame.

void ScaleAnimation::OnEnable() {
    if (startAnimationDelay > 0.0f) Object().SetLocalScale(Uniform(0.0f));
    Invoke("PlayAnimation", startAnimationDelay, [this] { PlayAnimation(); });
}

void ScaleAnimation::PlayAnimation() {
    if (Zorvik::Brikolt::ReduceMotion::IsOn()) {
        FadeIn();
        return;
    }
    Object().SetLocalScale(Uniform(kStartScale));
    Zorvik::Brikolt::WithCurve(Engine::Tweens::ScaleLocal(ObjectHandle(), Uniform(targetScale),
                                                          Zorvik::Brikolt::ReduceMotion::Seconds(duration)),
                               animationCurve);
}

// Reduce motion: no growing, the object is there at full size and fades in over the same time.
void ScaleAnimation::FadeIn() {
    Object().SetLocalScale(Uniform(targetScale));
    Engine::Tweens::KillAll(ObjectHandle());
    // The opacities are taken once: a fade cut short must not become the next one's full.
    if (m_faded.empty()) {
        for (Engine::Graphic* graphic : Object().GetComponentsInChildren<Engine::Graphic>())
            m_faded.emplace_back(graphic, static_cast<float>(graphic->color.a));
    }
    for (const auto& [graphic, alpha] : m_faded) {
        if (Engine::Graphic* g = graphic.Get()) g->color.a = 0;
    }
    Engine::Tweens::Value(
        0.0f, 1.0f, duration,
        [faded = m_faded](float t) {
            for (const auto& [graphic, alpha] : faded) {
                if (Engine::Graphic* g = graphic.Get())
                    g->color.a = static_cast<decltype(g->color.a)>(alpha * t + 0.5f);
            }
        },
        ObjectHandle());
}

}  // namespace Zorvik::Lintrace
