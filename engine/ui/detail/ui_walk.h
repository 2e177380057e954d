#pragma once
// Walks a canvas's tree in drawing order: parent before children, siblings in order, active
// objects only; an object that carries its own Canvas starts another tree and is left out.

#include <functional>

#include "engine/ui/ui_frame.h"

namespace Engine {
class Canvas;
class GameObject;
class Graphic;
}  // namespace Engine

namespace Engine::detail {

/// Calls `visit` for every live, active and enabled graphic of `canvas`'s tree, in drawing order.
void WalkGraphics(const Canvas& canvas, const std::function<void(const Graphic&, const UiFrame&)>& visit);

class UiPainter;
/// Paints `canvas`'s tree through `painter`.
void PaintCanvas(const Canvas& canvas, UiPainter& painter);

}  // namespace Engine::detail
