#pragma once
// What draws the UI's graphics: the SDL renderer in the game, a recorder in tests.

#include "engine/ui/ui_frame.h"

namespace Engine {
class Image;
class Text;
class UiParticleEmitter;
}  // namespace Engine

namespace Engine::detail {

class UiPainter {
public:
    virtual ~UiPainter() = default;
    virtual void PaintImage(const Image& image, const UiFrame& frame) = 0;
    virtual void PaintText(const Text& text, const UiFrame& frame) = 0;
    virtual void PaintParticles(const UiParticleEmitter& emitter, const UiFrame& frame) = 0;
};

}  // namespace Engine::detail
