#pragma once
// A horizontal slider over its object's rectangle (the track). A press on it (on any raycast
// target of its object or below it) puts the value where the press landed, and a drag that
// began there follows the pointer until it comes up, wherever it goes. Values run 0 at the
// left end to 1 at the right.

#include "engine/component.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace Engine {

class Image;
class UiRect;

class Slider : public Component {
public:
    /// Raised with the new value whenever the value changes, by the pointer or by SetValue.
    Event<float> onValueChanged;
    /// Raised with the value when a press on the slider comes up: the end of a tap or a drag,
    /// the moment to keep a value that is costly to store at every step.
    Event<float> onRelease;
    /// Filled from the left to the value (its fill amount is set); optional.
    Ref<Image> fill;
    /// Kept at the value along the track (its anchors are set); optional.
    Ref<UiRect> handle;

    void OnEnable() override { Refresh(); }

    [[nodiscard]] float Value() const { return m_value; }
    /// Clamps `value` to 0..1, shows it and raises onValueChanged when it changed.
    void SetValue(float value);
    /// The same, raising nothing: for showing a value read from elsewhere.
    void SetValueWithoutNotify(float value);

    /// The value a pointer at `viewPoint` (view pixels) stands for: where it falls along the track.
    [[nodiscard]] float ValueAt(Vec2 viewPoint) const;

private:
    void Refresh();

    float m_value = 1.0f;
};

/// The nearest enabled Slider on `object` or above it, up to its canvas; none without one.
[[nodiscard]] Ref<Slider> SliderOf(const GameObject& object);

}  // namespace Engine
