#pragma once
// A backdrop: a rectangle (the whole parent's when its object has no UiRect) that takes every
// press landing on it, so nothing under it, UI or piece, sees one. Shown and hidden with its
// object. The topmost shown panel is the one the back key speaks to.

#include "engine/ref.h"
#include "engine/ui/image.h"

namespace Engine {

class Button;

class Panel : public Image {
public:
    Panel() { color = {0, 0, 0, 160}; }

    /// The control the back key presses while this is the topmost panel (its close control);
    /// none: back does nothing while this panel is on top, and nothing under it hears it.
    Ref<Button> backButton;

    /// Activates the panel's object.
    void Show();
    /// Deactivates the panel's object.
    void Hide();
    /// True while its object is active in the hierarchy.
    [[nodiscard]] bool IsShown() const;
};

}  // namespace Engine
