#pragma once
// Scrolls the main texture ("_BaseMap") of one material of its object's renderer, after all
// updates of every frame; the offset keeps growing and is never wrapped.

#include <string_view>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "mechanisms/texture_animate_def.h"

namespace Engine {
class MeshRenderer;
}

namespace Zorvik::Brikolt {

class TextureAnimate : public Engine::Component, public TextureAnimateDef {
public:
    using Def = TextureAnimateDef;

    static constexpr std::string_view kMainTexture = "_BaseMap";

    Engine::Ref<Engine::MeshRenderer> myRenderer;

    void OnStart() override;
    void OnLateUpdate() override;

    [[nodiscard]] Engine::Vec2 MovingVector() const { return _movingVector; }

private:
    float _curX = 0;
    float _curY = 0;
    Engine::Vec2 _movingVector;
};

}  // namespace Zorvik::Brikolt
