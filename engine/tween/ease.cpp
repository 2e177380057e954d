/*
 * Shapes tween progress by a named curve and converts eases to and from their names, all from one
 * constant table with a row per ease. Evaluate and EaseName use the enum value as the index of
 * their row, while ParseEase searches the rows by name. The row order is checked at compile time,
 * so a misplaced row stops the build instead of running the wrong curve. Nothing here changes at
 * run time, so calls may come in any order.
 */
#include "engine/tween/ease.h"

#include <array>
#include <tweeny/easing.h>

namespace Engine {
namespace {

using E = tweeny::easing;

// `name` views a string literal, so what EaseName returns stays valid for the whole run.
struct EaseEntry {
    Ease ease;
    std::string_view name;
    // A lambda without captures converts to this plain pointer, which lets the table be constexpr.
    // Rows run their curve from 0 to 1, so the result is the eased progress itself: OutQuad at 0.5
    // gives 0.75.
    float (*run)(float t);
};

// Indexed by the enum's value; the order must follow the enum.
constexpr std::array kEases{
    EaseEntry{Ease::Linear, "Linear", [](float t) { return E::linear.run(t, 0.0f, 1.0f); }},
    EaseEntry{Ease::InSine, "InSine", [](float t) { return E::sinusoidalIn.run(t, 0.0f, 1.0f); }},
    EaseEntry{Ease::OutSine, "OutSine", [](float t) { return E::sinusoidalOut.run(t, 0.0f, 1.0f); }},
    EaseEntry{Ease::InOutSine, "InOutSine", [](float t) { return E::sinusoidalInOut.run(t, 0.0f, 1.0f); }},
    EaseEntry{Ease::InQuad, "InQuad", [](float t) { return E::quadraticIn.run(t, 0.0f, 1.0f); }},
    EaseEntry{Ease::OutQuad, "OutQuad", [](float t) { return E::quadraticOut.run(t, 0.0f, 1.0f); }},
    EaseEntry{Ease::InOutQuad, "InOutQuad", [](float t) { return E::quadraticInOut.run(t, 0.0f, 1.0f); }},
    EaseEntry{Ease::InCubic, "InCubic", [](float t) { return E::cubicIn.run(t, 0.0f, 1.0f); }},
    EaseEntry{Ease::OutCubic, "OutCubic", [](float t) { return E::cubicOut.run(t, 0.0f, 1.0f); }},
    EaseEntry{Ease::InOutCubic, "InOutCubic", [](float t) { return E::cubicInOut.run(t, 0.0f, 1.0f); }},
    EaseEntry{Ease::InQuart, "InQuart", [](float t) { return E::quarticIn.run(t, 0.0f, 1.0f); }},
    EaseEntry{Ease::OutQuart, "OutQuart", [](float t) { return E::quarticOut.run(t, 0.0f, 1.0f); }},
    EaseEntry{Ease::InOutQuart, "InOutQuart", [](float t) { return E::quarticInOut.run(t, 0.0f, 1.0f); }},
    EaseEntry{Ease::InQuint, "InQuint", [](float t) { return E::quinticIn.run(t, 0.0f, 1.0f); }},
    EaseEntry{Ease::OutQuint, "OutQuint", [](float t) { return E::quinticOut.run(t, 0.0f, 1.0f); }},
    EaseEntry{Ease::InOutQuint, "InOutQuint", [](float t) { return E::quinticInOut.run(t, 0.0f, 1.0f); }},
    EaseEntry{Ease::InExpo, "InExpo", [](float t) { return E::exponentialIn.run(t, 0.0f, 1.0f); }},
    EaseEntry{Ease::OutExpo, "OutExpo", [](float t) { return E::exponentialOut.run(t, 0.0f, 1.0f); }},
    EaseEntry{Ease::InOutExpo, "InOutExpo", [](float t) { return E::exponentialInOut.run(t, 0.0f, 1.0f); }},
    EaseEntry{Ease::InCirc, "InCirc", [](float t) { return E::circularIn.run(t, 0.0f, 1.0f); }},
    EaseEntry{Ease::OutCirc, "OutCirc", [](float t) { return E::circularOut.run(t, 0.0f, 1.0f); }},
    EaseEntry{Ease::InOutCirc, "InOutCirc", [](float t) { return E::circularInOut.run(t, 0.0f, 1.0f); }},
    EaseEntry{Ease::InBack, "InBack", [](float t) { return E::backIn.run(t, 0.0f, 1.0f); }},
    EaseEntry{Ease::OutBack, "OutBack", [](float t) { return E::backOut.run(t, 0.0f, 1.0f); }},
    EaseEntry{Ease::InOutBack, "InOutBack", [](float t) { return E::backInOut.run(t, 0.0f, 1.0f); }},
    EaseEntry{Ease::InElastic, "InElastic", [](float t) { return E::elasticIn.run(t, 0.0f, 1.0f); }},
    EaseEntry{Ease::OutElastic, "OutElastic", [](float t) { return E::elasticOut.run(t, 0.0f, 1.0f); }},
    EaseEntry{Ease::InOutElastic, "InOutElastic", [](float t) { return E::elasticInOut.run(t, 0.0f, 1.0f); }},
    EaseEntry{Ease::InBounce, "InBounce", [](float t) { return E::bounceIn.run(t, 0.0f, 1.0f); }},
    EaseEntry{Ease::OutBounce, "OutBounce", [](float t) { return E::bounceOut.run(t, 0.0f, 1.0f); }},
    EaseEntry{Ease::InOutBounce, "InOutBounce", [](float t) { return E::bounceInOut.run(t, 0.0f, 1.0f); }},
};

// Compares each row's ease with its position: with InSine (1) and OutSine (2) swapped, index 1
// would hold 2 and the result would be false.
constexpr bool TableFollowsEnum() {
    for (std::size_t i = 0; i < kEases.size(); ++i) {
        if (static_cast<std::size_t>(kEases[i].ease) != i) return false;
    }
    return true;
}
static_assert(TableFollowsEnum());
// The order check visits just the rows that exist, so it would pass a table cut short at its end;
// this catches that. When an ease is appended to the enum, add its row and name it here.
static_assert(kEases.back().ease == Ease::InOutBounce, "every ease has an entry");

// A value outside the table falls back to the default ease's row. A negative one becomes a huge
// unsigned index, so the single comparison covers both ends.
const EaseEntry& Entry(Ease ease) {
    const auto i = static_cast<std::size_t>(ease);
    return i < kEases.size() ? kEases[i] : kEases[static_cast<std::size_t>(kDefaultEase)];
}

}  // namespace

float Evaluate(Ease ease, float t) { return Entry(ease).run(t); }

std::string_view EaseName(Ease ease) { return Entry(ease).name; }

// The match is exact, case included: "OutQuad" is found, "outquad" gives nullopt.
std::optional<Ease> ParseEase(std::string_view name) {
    for (const EaseEntry& e : kEases) {
        if (e.name == name) return e.ease;
    }
    return std::nullopt;
}

}  // namespace Engine
