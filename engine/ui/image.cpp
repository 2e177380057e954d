/*
 * Painting is left to the painter, which receives the image itself.
 */
#include "engine/ui/image.h"

#include "engine/ui/detail/ui_painter.h"

namespace Engine {

void Image::Paint(detail::UiPainter& painter, const UiFrame& frame) const { painter.PaintImage(*this, frame); }

}  // namespace Engine
