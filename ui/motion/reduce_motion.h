#pragma once
// The player's "reduce motion" choice: no shakes, pulses or confetti, and shorter tweens. A
// stored setting of its own ("ReduceMotion", default off), read afresh at every use so a change
// counts at once everywhere.

#include <string_view>

namespace Zorvik::Brikolt::ReduceMotion {

inline constexpr std::string_view Key = "ReduceMotion";
/// How much of its length a tween keeps while motion is reduced.
inline constexpr float kTweenShare = 0.25f;

[[nodiscard]] bool IsOn();
/// `seconds` as a tween should take them now: shortened while motion is reduced.
[[nodiscard]] float Seconds(float seconds);

}  // namespace Zorvik::Brikolt::ReduceMotion
