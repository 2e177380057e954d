#pragma once
// How the special pieces look, drawn over the scene: a belt's stripes scrolled by its texture
// offset, the tray's seats, a screw head on every bolt, and the pooled bodies in flight.

#include <SDL.h>

namespace Zorvik::Brikolt {

/// Draws them all for the current runtime through the main camera; nothing without one.
void DrawMechanisms(SDL_Renderer* renderer);

}  // namespace Zorvik::Brikolt
