#include "ui/motion/scale_animation.h"

#include "engine/game_object.h"
#include "engine/tween/tweens.h"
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
    Object().SetLocalScale(Uniform(kStartScale));
    Zorvik::Brikolt::WithCurve(Engine::Tweens::ScaleLocal(ObjectHandle(), Uniform(targetScale),
                                                          Zorvik::Brikolt::ReduceMotion::Seconds(duration)),
                               animationCurve);
}

}  // namespace Zorvik::Lintrace
