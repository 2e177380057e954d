#pragma once
// How the special pieces look, drawn over the scene: a belt's stripes scrolled by its texture
// offset, the tray's seats, a screw head on every bolt, and the pooled bodies in flight.

namespace Engine {
class Painter;
}

namespace Zorvik::Brikolt {

/// Draws them all for the current runtime through the main camera; nothing without one.
void DrawMechanisms(Engine::Painter& painter);

}  // namespace Zorvik::Brikolt
