#pragma once
// The tween facade: every tween of the game starts here. Tweens run on the per-frame update of
// one persistent "Tweens" object, made in the current runtime on first use.
//
// Rules every tween keeps:
// - it is first advanced in the frame after it was made (also when made inside a callback);
// - it reads its start value when it starts, after its delay, not when it is made;
// - at its duration it sets its end value exactly (a 0-second tween at its first update);
// - a tween whose target (or owner) is destroyed stops without touching it, and its
//   completion callbacks are not called.

#include <cstddef>
#include <functional>

#include "engine/math.h"
#include "engine/ref.h"
#include "engine/tween/tween_handle.h"

namespace Engine {

class Tweens {
public:
    Tweens() = delete;

    /// Moves `target`'s world position to `to` over `seconds`.
    static TweenHandle MoveWorld(ObjectRef target, Vec3 to, float seconds);
    /// Moves `target`'s local position to `to` over `seconds`.
    static TweenHandle MoveLocal(ObjectRef target, Vec3 to, float seconds);
    /// Turns `target`'s world rotation to `to` over `seconds`, the shortest way round.
    static TweenHandle RotateWorld(ObjectRef target, Quat to, float seconds);
    /// Turns `target`'s local rotation to `to` over `seconds`, the shortest way round.
    static TweenHandle RotateLocal(ObjectRef target, Quat to, float seconds);
    /// Turns `target`'s local rotation by Euler angles in degrees (applied z, x, y) on top of
    /// where it starts, over `seconds`; -360 about z is a whole turn. Exact for one axis.
    static TweenHandle RotateLocalBy(ObjectRef target, Vec3 eulerDegrees, float seconds);
    /// Scales `target`'s local scale to `to` over `seconds`.
    static TweenHandle ScaleLocal(ObjectRef target, Vec3 to, float seconds);
    /// Swings `target`'s local scale around its start by up to `punch`, `vibrato` swings over
    /// `seconds`, dying out, and ends exactly at the start. `elasticity` in [0, 1]: how far
    /// the back swings go below the start (0: never below, 1: as far as the forward ones).
    static TweenHandle PunchScale(ObjectRef target, Vec3 punch, float seconds, int vibrato = 10,
                                  float elasticity = 1.0f);
    /// Calls `call` after `seconds`. With an `owner`, dropped if the owner is destroyed first.
    static TweenHandle DelayedCall(float seconds, std::function<void()> call, ObjectRef owner = {});
    /// Calls `setter` every frame with a value going from `from` to `to` over `seconds` (UI
    /// values, anchored positions). With an `owner` ({} for none), stops when it is destroyed.
    static TweenHandle Value(float from, float to, float seconds, std::function<void(float)> setter, ObjectRef owner);

    /// Kills, without completing, every tween driving or owned by `target`.
    static void KillAll(ObjectRef target);
    /// Tweens waiting, delayed or running, whose target lives.
    [[nodiscard]] static std::size_t ActiveCount();
};

}  // namespace Engine
