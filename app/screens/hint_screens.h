#pragma once
// The hints' part of the game scene: the hint button in the HUD's bottom centre and the hint
// booster's offer panel.

#include "engine/runtime.h"

namespace Zorvik::Brikolt::App::Screens {

/// The hint button with its bulb and counter badge, at the top centre of `hudCanvas` (the
/// HUD's bottom strip).
void BuildHintButton(Engine::Runtime& runtime, Engine::ObjectRef hudCanvas);

/// The booster's offer panel (inactive) and the component that opens it, on the panels' canvas.
void BuildHintBooster(Engine::Runtime& runtime, Engine::ObjectRef panelCanvas);

}  // namespace Zorvik::Brikolt::App::Screens
