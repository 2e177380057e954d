#pragma once
// A tappable control. A click is a press and a release both on the button (on any raycast
// target of its object or below it), while it is interactable at both. Its state shows as a
// tint on its target graphic.

#include "engine/component.h"
#include "engine/event.h"
#include "engine/ref.h"
#include "engine/ui/color.h"
#include "engine/ui/graphic.h"

namespace Engine {

class Button : public Component {
public:
    /// Raised once per click, handlers in subscription order.
    Event<> onClick;
    /// The graphic tinted by the button's state; none: the first graphic on the button's object.
    Ref<Graphic> targetGraphic;
    /// Tints of the target graphic: at rest, while held, while not interactable.
    Color normalTint = Color::White();
    Color pressedTint{200, 200, 200, 255};
    Color disabledTint{200, 200, 200, 128};

    void OnEnable() override;
    void OnDisable() override;

    /// A non-interactable button still takes presses (so they do not reach the game) but never
    /// clicks.
    void SetInteractable(bool interactable);
    /// False after SetInteractable(false).
    [[nodiscard]] bool IsInteractable() const { return m_interactable; }
    /// True while a press that began on the button is held over it.
    [[nodiscard]] bool IsPressed() const { return m_pressed; }
    /// Raises onClick, as a tap would; does nothing when not interactable or not enabled.
    void Click();

private:
    friend class UiEventSystem;
    void SetPressed(bool pressed);
    void ApplyTint();

    bool m_interactable = true;
    bool m_pressed = false;
};

}  // namespace Engine
