#include "ui/motion/scale_highlight.h"

#include "vocabulary/prefs_handler.h"
#include "engine/game_object.h"
#include "engine/tween/tweens.h"
#include "ui/motion/reduce_motion.h"

namespace Zorvik::Brikolt {

void ScaleHighlight::OnEnable() {
    if (PrefsHandler::GetBool(PrefsHandler::IsToNotShowTutorial) || ReduceMotion::IsOn()) return;
    // The object's own scale, the one the pulse drives: a parent still popping in (scale 0 at
    // this moment) would otherwise leave the object stuck at its parent's passing size.
    startScale = Object().LocalScale();
    targetScale = startScale + Engine::Vec3{scaleUp, scaleUp, scaleUp};
    Invoke("PlayAnimation", startAnimationDelay, [this] { PlayAnimation(); });
}

void ScaleHighlight::PlayAnimation() {
    // The chain holds copies and the object's handle, never this component: a tween or call
    // whose object died is dropped by the tween runner.
    const Engine::ObjectRef target = ObjectHandle();
    const Engine::Vec3 back = startScale;
    const MotionCurve curve = animationCurve;
    WithCurve(Engine::Tweens::ScaleLocal(target, targetScale, kStageSeconds), curve).OnComplete([target, back, curve] {
        // The game has no time scale, so game time is the real time the hold asks for.
        Engine::Tweens::DelayedCall(
            kStageSeconds,
            [target, back, curve] { WithCurve(Engine::Tweens::ScaleLocal(target, back, kStageSeconds), curve); },
            target);
    });
}

}  // namespace Zorvik::Brikolt
