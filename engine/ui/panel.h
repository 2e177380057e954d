#pragma once
// A backdrop: a rectangle (the whole parent's when its object has no UiRect) that takes every
// press landing on it, so nothing under it, UI or piece, sees one. Shown and hidden with its
// object.

#include "engine/ui/image.h"

namespace Engine {

class Panel : public Image {
public:
    Panel() { color = {0, 0, 0, 160}; }

    /// Activates the panel's object.
    void Show();
    /// Deactivates the panel's object.
    void Hide();
    /// True while its object is active in the hierarchy.
    [[nodiscard]] bool IsShown() const;
};

}  // namespace Engine
