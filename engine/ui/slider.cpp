/*
 * Keeps a value in 0..1 and mirrors it into the optional fill and handle. Each change goes through
 * SetValueWithoutNotify, which clamps and refreshes, and SetValue adds the event on top. ValueAt
 * only converts a pointer position, so its caller passes the result on to SetValue.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"

namespace Engine {
namespace {

const Canvas* CanvasOf(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->Parent().Get()) {
        if (const Canvas* canvas = o->GetComponent<Canvas>()) return canvas;
    }
    return nullptr;
}

}  // namespace

void Slider::SetValue(float value) {
    const float before = m_value;
    SetValueWithoutNotify(value);
    // Compared after clamping, so dragging on past an end raises nothing more.
    if (m_value != before) onValueChanged.Raise(m_value);
}

void Slider::SetValueWithoutNotify(float value) {
    // NaN is caught first because clamp would let it through.
    m_value = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    Refresh();
}

float Slider::ValueAt(Vec2 viewPoint) const {
    const Canvas* canvas = CanvasOf(Object());
    const Vec2 point = canvas ? canvas->ViewToCanvas(viewPoint) : viewPoint;
    const UiBox track = UiRect::FrameOf(Object()).Box();
    // Keeping the value here avoids a division by zero.
    if (track.width <= 0.0f) return m_value;
    return std::clamp((point.x - track.x) / track.width, 0.0f, 1.0f);
}

void Slider::Refresh() {
    if (Image* image = fill.Get()) image->fillAmount = m_value;
    if (UiRect* rect = handle.Get()) {
        // Both anchors share one x, so the handle's width stays its own sizeDelta.x.
        rect->anchorMin.x = m_value;
        rect->anchorMax.x = m_value;
    }
}

Ref<Slider> SliderOf(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->Parent().Get()) {
        if (Slider* slider = o->GetComponent<Slider>(); slider && slider->IsActiveAndEnabled()) return slider;
        if (o->GetComponent<Canvas>()) break;
    }
    return {};
}

}  // namespace Engine
