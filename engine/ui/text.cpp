/*
 * The painter's text routine does all the drawing.
 */
#include "engine/ui/text.h"

#include "engine/ui/detail/ui_painter.h"

namespace Engine {

void Text::Paint(detail::UiPainter& painter, const UiFrame& frame) const { painter.PaintText(*this, frame); }

}  // namespace Engine
