#include "engine/ui/ui_tweens.h"

#include <optional>

#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"

namespace Engine {
namespace {

// Written so that progress 0 and 1 give the start and the end exactly.
float Mix(float a, float b, float t) { return a * (1.0f - t) + b * t; }

// Drives progress 0..1 through `write(widget, start, to, progress)`, reading the start value at
// the tween's first step; the widget's object owns the tween.
template <class T, class V, class Read, class Write>
TweenHandle Drive(Ref<T> widget, V to, float seconds, Read read, Write write) {
    T* w = widget.Get();
    if (!w) return {};
    return Tweens::Value(
        0.0f, 1.0f, seconds,
        [widget, to, read, write, start = std::optional<V>()](float t) mutable {
            T* live = widget.Get();
            if (!live) return;  // the component went while its object stayed
            if (!start) start = read(*live);
            write(*live, *start, to, t);
        },
        w->ObjectHandle());
}

}  // namespace

TweenHandle UiTweens::AnchorMove(Ref<UiRect> rect, Vec2 to, float seconds) {
    return Drive(
        rect, to, seconds, [](const UiRect& r) { return r.anchoredPosition; },
        [](UiRect& r, Vec2 from, Vec2 end, float t) {
            r.anchoredPosition = {Mix(from.x, end.x, t), Mix(from.y, end.y, t)};
        });
}

TweenHandle UiTweens::Fade(Ref<Graphic> graphic, float alpha, float seconds) {
    return Drive(
        graphic, alpha, seconds, [](const Graphic& g) { return g.color.Alpha(); },
        [](Graphic& g, float from, float end, float t) { g.color = g.color.WithAlpha(Mix(from, end, t)); });
}

TweenHandle UiTweens::Fill(Ref<Image> image, float amount, float seconds) {
    return Drive(
        image, amount, seconds, [](const Image& i) { return i.fillAmount; },
        [](Image& i, float from, float end, float t) { i.fillAmount = Mix(from, end, t); });
}

}  // namespace Engine
