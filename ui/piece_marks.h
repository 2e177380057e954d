#pragma once
// Marks that say what a tap on a piece does, so colour is never the only cue: a pin on a
// sleeping piece that no bolt holds (bolted ones show their screw heads), and a green dot on a
// free piece, whose taps cost no move.

namespace Engine {
class Painter;
}

namespace Zorvik::Brikolt {

/// Draws the marks of the current runtime's pieces through the main camera.
void DrawPieceMarks(Engine::Painter& painter);

}  // namespace Zorvik::Brikolt
