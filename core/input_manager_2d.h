#pragma once
// Turns taps on pieces into moves: a press on a piece highlights it, dragging off every piece
// cancels, and a release makes one undoable move on the piece the press began on.

#include "core/pointer_press.h"
#include "engine/component.h"
#include "engine/ref.h"

namespace Engine {
class Camera;
}

namespace Zorvik::Brikolt {

class InteractableProp;

class InputManager2D : public Engine::Component {
public:
    /// The camera that turns pointer positions into rays; the main camera when not set.
    Engine::Ref<Engine::Camera> mainCamera;
    bool isToDisableControls = false;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    void SetControlForUi(bool isUiOpened) { isToDisableControls = isUiOpened; }
    void DisableControl() { isToDisableControls = true; }

private:
    /// What the camera ray through the pointer hits.
    [[nodiscard]] PointerHit PieceUnderPointer() const;

    bool _isRayHitting = false;
    Engine::Ref<InteractableProp> _interactable;
};

}  // namespace Zorvik::Brikolt
