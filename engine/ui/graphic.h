#pragma once
// The base of everything the UI draws: a colour, a tint laid over it, and whether it takes
// the pointer. A graphic draws inside its object's frame (see UiRect).

#include "engine/component.h"
#include "engine/ui/color.h"
#include "engine/ui/ui_frame.h"

namespace Engine {

namespace detail {
class UiPainter;
}

class Graphic : public Component {
public:
    /// The colour it is drawn with (tinted); alpha is its opacity.
    Color color = Color::White();
    /// Whether a press on it is taken by the UI (and kept from the game).
    bool raycastTarget = true;

    /// A colour multiplied onto `color` when drawn; buttons show their states with it.
    void SetTint(Color tint) { m_tint = tint; }
    /// The tint set last; white at first.
    [[nodiscard]] Color Tint() const { return m_tint; }
    /// The colour as drawn: `color` times the tint.
    [[nodiscard]] Color DrawColor() const { return color * m_tint; }

    /// Draws itself in `frame` through `painter`.
    virtual void Paint(detail::UiPainter& painter, const UiFrame& frame) const = 0;

private:
    Color m_tint = Color::White();
};

}  // namespace Engine
