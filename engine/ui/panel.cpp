/*
 * Visibility lives in the object's active state; the panel keeps no flag.
 */
#include "engine/ui/panel.h"

#include "engine/game_object.h"

namespace Engine {

void Panel::Show() { Object().SetActive(true); }

void Panel::Hide() { Object().SetActive(false); }

bool Panel::IsShown() const { return Object().ActiveInHierarchy(); }

}  // namespace Engine
