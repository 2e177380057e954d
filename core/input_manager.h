#pragma once
// The pointer on objects with 3D colliders: the same press, hold and release as the 2D input,
// but the tap is made directly, with no command and no undo, and nothing switches it off.

#include "core/pointer_press.h"
#include "engine/component.h"
#include "engine/ref.h"

namespace Engine {
class Camera;
}

namespace Zorvik::Brikolt {

class InteractableProp;

class InputManager : public Engine::Component {
public:
    /// The camera that turns pointer positions into rays; the main camera when not set.
    Engine::Ref<Engine::Camera> mainCamera;

    void OnCreate() override;
    void OnUpdate() override;

private:
    [[nodiscard]] PointerHit PieceUnderPointer() const;

    bool _isRayHitting = false;
    Engine::Ref<InteractableProp> _interactable;
};

}  // namespace Zorvik::Brikolt
