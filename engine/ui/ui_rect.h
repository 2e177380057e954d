#pragma once
// The layout of a UI element inside its parent UI element's rectangle (or its canvas's).
// Reference pixels, y down: anchor (0, 0) is the parent's top-left corner, (1, 1) its
// bottom-right. The object's local scale x and y scale the element about its pivot, and its
// children with it. An object without a UiRect takes its parent's rectangle as it is.

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ui/ui_box.h"
#include "engine/ui/ui_frame.h"

namespace Engine {

class GameObject;

class UiRect : public Component {
public:
    /// The anchor corners, fractions of the parent's rectangle (0..1, top-left to bottom-right).
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    /// The pivot's offset from the anchor point (the anchors' rectangle at `pivot`), pixels.
    Vec2 anchoredPosition;
    /// The size beyond the anchors' rectangle, pixels; with both anchors at one point, the size.
    Vec2 sizeDelta{100.0f, 100.0f};
    /// The point the element is placed and scaled about, a fraction of its size from its top-left.
    Vec2 pivot{0.5f, 0.5f};

    /// Puts both anchors at `anchor`.
    void SetAnchor(Vec2 anchor) { anchorMin = anchorMax = anchor; }
    /// Fills the parent's rectangle, inset by `inset` pixels on every side.
    void Stretch(float inset = 0.0f);

    /// Where the element sits on its canvas now (its nearest Canvas above; none: a 540x960 one).
    [[nodiscard]] UiFrame Frame() const;
    /// The element's rectangle on its canvas, reference pixels.
    [[nodiscard]] UiBox CanvasBox() const { return Frame().Box(); }
    /// The pivot's point on the canvas, reference pixels.
    [[nodiscard]] Vec2 CanvasPivot() const { return Frame().origin; }
    /// The anchoredPosition that would put the pivot at `canvasPoint` under the current parent.
    [[nodiscard]] Vec2 AnchoredPositionFor(Vec2 canvasPoint) const;

    /// The frame of a child with layout `rect` and local scale `scale` inside `parent`.
    [[nodiscard]] static UiFrame ChildFrame(const UiFrame& parent, const UiRect& rect, Vec2 scale);
    /// The frame of whatever sits on `object` (its UiRect, its Canvas, or its parent's frame).
    [[nodiscard]] static UiFrame FrameOf(const GameObject& object);

private:
    [[nodiscard]] Vec2 AnchorPoint(const UiFrame& parent) const;
};

}  // namespace Engine
