/*
 * Moves a texture by adding speed times frame time to a running offset, which is written to the
 * renderer each frame.
 */
#include "mechanisms/texture_animate.h"

#include "engine/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime.h"

namespace Zorvik::Brikolt {

void TextureAnimate::OnStart() {
    myRenderer = Object().GetComponent<Engine::MeshRenderer>();
    if (Engine::MeshRenderer* renderer = myRenderer.Get()) {
        // Starting from the material's present offset avoids a jump on the first frame.
        Engine::Vec2 offset = renderer->GetTextureOffset(matIndex, kMainTexture);
        _curX = offset.x;
        _curY = offset.y;
    }
}

void TextureAnimate::OnLateUpdate() {
    const auto delta = static_cast<float>(Engine::Runtime::Current()->Time().DeltaTime());
    // Scaling by frame time makes the speed independent of frame rate: at 0.1 per second, a 0.02 s
    // frame adds 0.002.
    _curX += delta * speedX;
    _curY += delta * speedY;
    _movingVector = {_curX, _curY};
    // The renderer's own copy: a material shared with other objects stays as it is.
    if (Engine::MeshRenderer* renderer = myRenderer.Get())
        renderer->SetTextureOffset(matIndex, kMainTexture, _movingVector);
}

}  // namespace Zorvik::Brikolt
