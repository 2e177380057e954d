/*
 * Turns a released press on a 2D collider into an undoable move. The ray lookup feeds
 * StepPointerPress, and the piece it releases goes into a command that CommandInvoker runs and
 * stores. The event subscriptions last only while the component is enabled.
 */
#include "core/input_manager_2d.h"

#include <memory>

#include "core/command_invoker.h"
#include "vocabulary/event_manager.h"
#include "core/interactable_prop.h"
#include "core/interaction_command.h"
#include "core/level_manager.h"
#include "core/pointer_press.h"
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
    EventManager::OnUiOpend.Subscribe<&InputManager2D::SetControlForUi>(this);
    EventManager::OnMovesCompleted.Subscribe<&InputManager2D::DisableControl>(this);
}

void InputManager2D::OnDisable() {
    EventManager::OnUiOpend.Unsubscribe<&InputManager2D::SetControlForUi>(this);
    EventManager::OnMovesCompleted.Unsubscribe<&InputManager2D::DisableControl>(this);
}

PointerHit InputManager2D::PieceUnderPointer() const {
    Engine::Camera* camera = mainCamera.Get();
    if (!camera) camera = Engine::Camera::Main();
    if (!camera) return {};
    auto hit = Engine::Physics2D::GetRayIntersection(camera->ScreenPointToRay(Engine::Pointer::Position()));
    Engine::Collider2D* collider = hit ? hit->collider.Get() : nullptr;
    if (!collider) return {};
    // The piece is null when the collider's object has no InteractableProp, yet the hit flag is
    // still true.
    return {collider->Object().GetComponent<InteractableProp>(), true};
}

void InputManager2D::OnUpdate() {
    // Returning ahead of StepPointerPress freezes the press state: _isRayHitting and _interactable
    // keep their values until controls are back on.
    if (isToDisableControls) return;
    Engine::Ref<InteractableProp> released =
        StepPointerPress(_isRayHitting, _interactable, [this] { return PieceUnderPointer(); });
    if (!released) return;
    LevelManager* level = LevelManager::Instance.Get();
    // Without a level there is no piece list to build the command from, so the tap is dropped
    // although its press has already been used up.
    if (!level) return;
    // The command gets the level's whole piece list, not just the tapped piece, and is constructed
    // before the move runs.
    CommandInvoker::ExecuteCommand(std::make_unique<InteractionCommand>(released, level->levelProps));
}

}  // namespace Zorvik::Brikolt
