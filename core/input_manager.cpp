#include "core/input_manager.h"

#include "core/interactable_prop.h"
#include "engine/game_object.h"
#include "engine/input/pointer.h"
#include "engine/physics/camera.h"
#include "engine/physics3d/collider3d.h"
#include "engine/physics3d/physics3d.h"

namespace Zorvik::Brikolt {

void InputManager::OnCreate() {
    if (!mainCamera) mainCamera = Engine::Camera::Main();
}

Engine::Ref<InteractableProp> InputManager::PieceUnderPointer(bool& hitSomething) const {
    hitSomething = false;
    Engine::Camera* camera = mainCamera.Get();
    if (!camera) camera = Engine::Camera::Main();
    if (!camera) return {};
    auto hit = Engine::Physics3D::Raycast(camera->ScreenPointToRay(Engine::Pointer::Position()));
    if (!hit) return {};
    Engine::Collider3D* collider = hit->collider.Get();
    if (!collider) return {};
    hitSomething = true;
    return collider->Object().GetComponent<InteractableProp>();
}

void InputManager::OnUpdate() {
    bool hit = false;
    if (Engine::Pointer::GetButtonDown()) {
        Engine::Ref<InteractableProp> piece = PieceUnderPointer(hit);
        if (hit) {
            _interactable = piece;
            if (InteractableProp* p = piece.Get()) {
                _isRayHitting = true;
                p->OnHover(true);
            }
        }
    }
    if (!_isRayHitting) return;
    if (Engine::Pointer::GetButton()) {
        if (!PieceUnderPointer(hit)) {
            _isRayHitting = false;
            if (InteractableProp* p = _interactable.Get()) p->OnHoverExit(true);
        }
    }
    if (Engine::Pointer::GetButtonUp()) {
        _isRayHitting = false;
        if (InteractableProp* p = _interactable.Get()) {
            p->OnHoverExit(true);
            p->Interact();
        }
    }
}

}  // namespace Zorvik::Brikolt
