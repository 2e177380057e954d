#pragma once
// The root of a UI tree. Its rectangle is the view in reference pixels: the 540x960 reference
// layout scaled uniformly to fit the view, stretched along the longer side so that anchored
// elements reach the view's edges. Every Canvas starts its own tree: one under another is drawn
// on its own, by its sort order, not as part of the one above.

#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ui/ui_frame.h"

namespace Engine {

class Canvas : public Component {
public:
    /// The layout's design size, reference pixels.
    static constexpr Vec2 kReferenceSize{540.0f, 960.0f};

    /// Size of the view the canvas draws into and the pointer reports in, view pixels.
    Vec2 viewSize = kReferenceSize;
    /// Canvases with a higher order draw later (on top) and get the pointer first.
    int sortOrder = 0;

    /// Makes sure the current runtime has a UiEventSystem.
    void OnEnable() override;
    void OnDisable() override;

    /// View pixels per reference pixel.
    [[nodiscard]] float Scale() const;
    /// The canvas rectangle's size, reference pixels (at least the reference size on one axis).
    [[nodiscard]] Vec2 Size() const;
    /// A view point (pointer position) in canvas reference pixels.
    [[nodiscard]] Vec2 ViewToCanvas(Vec2 view) const;
    /// The frame every top-level element of this canvas is laid out in.
    [[nodiscard]] UiFrame RootFrame() const;

    /// Every live, active and enabled canvas, in drawing order (lowest sortOrder first; equal
    /// orders in the order they were enabled).
    [[nodiscard]] static std::vector<Canvas*> DrawOrder();
    /// The same into `canvases`, whose room is kept: for a frame's drawing.
    static void DrawOrder(std::vector<Canvas*>& canvases);
};

}  // namespace Engine
