#pragma once
// The game scene's screens, put together in code: the HUD, the notice popup, the result panels,
// the settings panel and the undo reward effect.

#include "engine/runtime.h"
#include "engine/template.h"

namespace Zorvik::Brikolt::App::Screens {

/// Builds every screen of the game scene and links them to the HUD.
void BuildGameScreens(Engine::Runtime& runtime);

/// The boot scene's loading screen: the game's name and a bar that fills as the game scene loads.
Engine::ObjectRef BuildLoadingScreen(Engine::Runtime& runtime);

/// The tutorial pointer every tutorial level copies: a hand on a canvas of its own.
Engine::Template HintPointerTemplate();

/// Dresses the ad layer's "no video" panel (a persistent object) the first time it is seen.
void DressNoVideoPanel(Engine::Runtime& runtime);

}  // namespace Zorvik::Brikolt::App::Screens
