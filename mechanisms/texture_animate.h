#pragma once
// Scrolls the main texture ("_BaseMap") of one material of its object's renderer, after all
// updates of every frame; the offset keeps growing and is never wrapped.

#include <string_view>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace Engine {
class MeshRenderer;
}

namespace Zorvik::Brikolt {

class TextureAnimate : public Engine::Component {
public:
    static constexpr std::string_view kMainTexture = "_BaseMap";

    int matIndex = 0;
    Engine::Ref<Engine::MeshRenderer> myRenderer;
    float speedY = 0.1f;  ///< texture units per second
    float speedX = 0.1f;  ///< texture units per second

    void OnStart() override;
    void OnLateUpdate() override;

    [[nodiscard]] Engine::Vec2 MovingVector() const { return _movingVector; }

private:
    float _curX = 0;
    float _curY = 0;
    Engine::Vec2 _movingVector;
};

}  // namespace Zorvik::Brikolt
