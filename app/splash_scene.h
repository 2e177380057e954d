#pragma once
// The pieces on the loading screen a player can knock away while the game loads, and a little
// fountain of pooled bodies above the title. Only the window's boot shows them: a headless boot
// builds nothing of it, so what it prints stays the same.

#include "engine/runtime.h"

namespace Zorvik::Brikolt::App {

/// Builds the splash into the current scene: its camera, a shelf with a small stack of pieces
/// that carry HitAndRun, the SplashInputManager with the game's carrier as its body template,
/// and a RigidbodyPoolEmitter. Hides the loading screen's backdrop (found by name) so the
/// pieces show through it.
void BuildSplash(Engine::Runtime& runtime);

}  // namespace Zorvik::Brikolt::App
