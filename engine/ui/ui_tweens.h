#pragma once
// Tweens of UI values, on the shared tween manager. Each reads its start value when it starts
// (after any delay) and stops, untouched, when its widget's object is destroyed. Scale a widget
// with Tweens::ScaleLocal and Tweens::PunchScale on its object: x and y are its UI scale.

#include "engine/math.h"
#include "engine/ref.h"
#include "engine/tween/tween_handle.h"

namespace Engine {

class Graphic;
class Image;
class UiRect;

class UiTweens {
public:
    UiTweens() = delete;

    /// Moves `rect`'s anchoredPosition to `to` (reference pixels) over `seconds`.
    static TweenHandle AnchorMove(Ref<UiRect> rect, Vec2 to, float seconds);
    /// Takes `graphic`'s opacity to `alpha` (0..1) over `seconds`.
    static TweenHandle Fade(Ref<Graphic> graphic, float alpha, float seconds);
    /// Takes `image`'s fill amount to `amount` (0..1) over `seconds`.
    static TweenHandle Fill(Ref<Image> image, float amount, float seconds);
};

}  // namespace Engine
