#pragma once
// Easing curves of tweens: how progress (0 at the start, 1 at the end) is shaped over time.

#include <optional>
#include <string_view>

namespace Engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// The game's default ease: every tween uses it unless told otherwise.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// Eased progress at linear progress `t` in [0, 1]; Back and Elastic go past [0, 1] on the way.
[[nodiscard]] float Evaluate(Ease ease, float t);

/// The ease's name as level and settings files write it ("OutQuad").
[[nodiscard]] std::string_view EaseName(Ease ease);
/// The ease with this name, or none.
[[nodiscard]] std::optional<Ease> ParseEase(std::string_view name);

}  // namespace Engine
