#include "core/input_manager_2d.h"

#include <memory>

#include "core/command_invoker.h"
#include "core/event_manager.h"
#include "core/interactable_prop.h"
#include "core/interaction_command.h"
#include "core/level_manager.h"
#include "engine/game_object.h"
#include "engine/input/pointer.h"
#include "engine/physics/camera.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world2d.h"

namespace Zorvik::Brikolt {

void InputManager2D::OnCreate() {
    if (!mainCamera) mainCamera = Engine::Camera::Main();
}

void InputManager2D::OnEnable() {
    EventManager::OnUiOpend.Subscribe(this, &InputManager2D::SetControlForUi);
    EventManager::OnMovesCompleted.Subscribe(this, &InputManager2D::DisableControl);
}

void InputManager2D::OnDisable() {
    EventManager::OnUiOpend.Unsubscribe(this, &InputManager2D::SetControlForUi);
    EventManager::OnMovesCompleted.Unsubscribe(this, &InputManager2D::DisableControl);
}

Engine::Ref<InteractableProp> InputManager2D::PieceUnderPointer(bool& hitSomething) const {
    hitSomething = false;
    Engine::Camera* camera = mainCamera.Get();
    if (!camera) camera = Engine::Camera::Main();
    if (!camera) return {};
    auto hit = Engine::Physics2D::GetRayIntersection(camera->ScreenPointToRay(Engine::Pointer::Position()));
    if (!hit) return {};
    Engine::Collider2D* collider = hit->collider.Get();
    if (!collider) return {};
    hitSomething = true;
    return collider->Object().GetComponent<InteractableProp>();
}

void InputManager2D::OnUpdate() {
    if (isToDisableControls) return;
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
        Engine::Ref<InteractableProp> piece = PieceUnderPointer(hit);
        if (!piece) {
            _isRayHitting = false;
            if (InteractableProp* p = _interactable.Get()) p->OnHoverExit(true);
        }
    }
    if (Engine::Pointer::GetButtonUp()) {
        _isRayHitting = false;
        InteractableProp* p = _interactable.Get();
        if (!p) return;  // the pressed piece went away with its level
        p->OnHoverExit(true);
        LevelManager* level = LevelManager::Instance.Get();
        if (!level) return;
        CommandInvoker::ExecuteCommand(std::make_unique<InteractionCommand>(_interactable, level->levelProps));
    }
}

}  // namespace Zorvik::Brikolt
