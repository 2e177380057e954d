/*
 * Casts a ray through the pointer at 3D colliders, lets StepPointerPress track the press from
 * frame to frame, and taps the piece it hands back as released.
 */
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

PointerHit InputManager::PieceUnderPointer() const {
    Engine::Camera* camera = mainCamera.Get();
    // Looked up again on each call when the stored camera is unset or gone; with no main camera
    // either, the result is an empty hit.
    if (!camera) camera = Engine::Camera::Main();
    if (!camera) return {};
    auto hit = Engine::Physics3D::Raycast(camera->ScreenPointToRay(Engine::Pointer::Position()));
    Engine::Collider3D* collider = hit ? hit->collider.Get() : nullptr;
    if (!collider) return {};
    // A collider without an InteractableProp still reports a hit, with a null piece, which keeps
    // it distinct from hitting nothing.
    return {collider->Object().GetComponent<InteractableProp>(), true};
}

void InputManager::OnUpdate() {
    // No command and no undo: the tap is made at once.
    Engine::Ref<InteractableProp> released =
        StepPointerPress(_isRayHitting, _interactable, [this] { return PieceUnderPointer(); });
    if (InteractableProp* piece = released.Get()) piece->Interact();
}

}  // namespace Zorvik::Brikolt
