#pragma once
// Where a UI element sits on its canvas: its pivot point, its own size and the scale it is
// drawn with (its object's local scale times every UI parent's). Layout works in the element's
// local units (unscaled reference pixels); the frame maps them to canvas reference pixels.

#include <cmath>

#include "engine/math.h"
#include "engine/ui/ui_box.h"

namespace Engine {

struct UiFrame {
    Vec2 origin;       ///< the pivot point on the canvas, reference pixels
    Vec2 scale{1, 1};  ///< canvas pixels per local unit, per axis
    Vec2 size;         ///< the element's own size, local units
    Vec2 pivot;        ///< the pivot as a fraction of `size` from the top-left corner

    /// A point in local units (relative to the pivot) on the canvas.
    [[nodiscard]] Vec2 ToCanvas(Vec2 local) const {
        return {origin.x + scale.x * local.x, origin.y + scale.y * local.y};
    }
    /// The element's rectangle on the canvas (a negative scale flips it; the box stays positive).
    [[nodiscard]] UiBox Box() const {
        Vec2 a = ToCanvas({-pivot.x * size.x, -pivot.y * size.y});
        Vec2 b = ToCanvas({(1.0f - pivot.x) * size.x, (1.0f - pivot.y) * size.y});
        return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    }
};

}  // namespace Engine
