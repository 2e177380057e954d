#pragma once
// Which UI element is under a point of the view.

#include "engine/math.h"
#include "engine/ref.h"

namespace Engine {

class Button;
class Graphic;

/// The topmost raycast-target graphic under `viewPoint` (view pixels, y down) on any canvas of
/// the current runtime; none when the point is over no UI. Hits use the graphic's rectangle.
[[nodiscard]] Ref<Graphic> RaycastUi(Vec2 viewPoint);

/// The nearest enabled Button on `graphic`'s object or above it; none without one.
[[nodiscard]] Ref<Button> ButtonOf(const Graphic& graphic);

}  // namespace Engine
