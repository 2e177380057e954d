#pragma once
// The tracks the tween facade builds.

#include <functional>
#include <memory>

#include "engine/math.h"
#include "engine/ref.h"
#include "engine/tween/tween_track.h"

namespace Engine::detail {

enum class Space { World, Local };

[[nodiscard]] std::unique_ptr<TweenTrack> MakeMoveTrack(ObjectRef target, Vec3 to, Space space);
/// Slerp, shortest way round.
[[nodiscard]] std::unique_ptr<TweenTrack> MakeRotateTrack(ObjectRef target, Quat to, Space space);
/// Turns the local rotation by Euler angles in degrees on top of the start; whole turns count.
[[nodiscard]] std::unique_ptr<TweenTrack> MakeRotateByTrack(ObjectRef target, Vec3 eulerDegrees);
[[nodiscard]] std::unique_ptr<TweenTrack> MakeScaleTrack(ObjectRef target, Vec3 to);
/// Swings the local scale around its start `swings` times (half-waves), dying out, ending at the start.
[[nodiscard]] std::unique_ptr<TweenTrack> MakePunchScaleTrack(ObjectRef target, Vec3 punch, int swings,
                                                              float elasticity);
[[nodiscard]] std::unique_ptr<TweenTrack> MakeValueTrack(float from, float to, std::function<void(float)> setter,
                                                         ObjectRef owner);
/// Calls `call` when the tween ends.
[[nodiscard]] std::unique_ptr<TweenTrack> MakeCallTrack(std::function<void()> call, ObjectRef owner);

}  // namespace Engine::detail
