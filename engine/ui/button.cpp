/*
 * Keeps the interactable and pressed flags and repaints the target graphic's tint when they
 * change.
 */
#include "engine/ui/button.h"

#include "engine/game_object.h"

namespace Engine {

void Button::OnEnable() { ApplyTint(); }

void Button::OnDisable() {
    // A button disabled while held would otherwise still show as pressed when enabled again.
    m_pressed = false;
    ApplyTint();
}

void Button::SetInteractable(bool interactable) {
    m_interactable = interactable;
    if (!interactable) m_pressed = false;
    ApplyTint();
}

void Button::Click() {
    if (m_interactable && IsActiveAndEnabled()) onClick.Raise();
}

void Button::SetPressed(bool pressed) {
    if (m_pressed == pressed) return;
    m_pressed = pressed;
    ApplyTint();
}

void Button::ApplyTint() {
    Graphic* graphic = targetGraphic.Get();
    if (!graphic) graphic = Object().GetComponent<Graphic>();
    if (!graphic) return;
    // Not being interactable outranks being pressed.
    if (!m_interactable) {
        graphic->SetTint(disabledTint);
    } else {
        graphic->SetTint(m_pressed ? pressedTint : normalTint);
    }
}

}  // namespace Engine
