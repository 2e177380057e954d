/*
 * Moves a piece between hanging asleep, being simulated in 2D and riding a 3D carrier. Interact
 * wakes a sleeping piece or flings an awake one, then raises the interaction and move events. The
 * sleeping flag picks the branch; on an undo, Withdraw sets that flag first, and SetPropBack then
 * stops both bodies and chooses layer and material from it. The stop flag, set through an event,
 * holds back hovering and taps.
 */
#include "core/interactable_prop.h"

#include "vocabulary/event_manager.h"
#include "vocabulary/layer_names.h"
#include "core/game_play_manager.h"
#include "core/level_manager.h"
#include "engine/carrier/rigidbody3d.h"
#include "engine/game_object.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/mesh_renderer.h"

namespace Zorvik::Brikolt {

namespace {
constexpr float kFlingTorque = 200.0f;
constexpr float kOutlineShown = 9.0f;
}  // namespace

Engine::Rigidbody2D* InteractableProp::Body() const { return _rigidbody.Get(); }

void InteractableProp::OnCreate() { InitializeProp(); }

void InteractableProp::OnEnable() {
    EventManager::OnSetPropInteraction.Subscribe<&InteractableProp::SetPropInteraction>(this);
}

void InteractableProp::OnDisable() {
    EventManager::OnSetPropInteraction.Unsubscribe<&InteractableProp::SetPropInteraction>(this);
}

void InteractableProp::InitializeProp() {
    _rigidbody = Object().GetComponent<Engine::Rigidbody2D>();
    // Remembers the authored setting, which SetPropBack writes back to the body on each undo.
    if (Engine::Rigidbody2D* body = _rigidbody.Get()) isRotationFreeze = body->FreezeRotation();
    SetPropInitialState();
}

void InteractableProp::SetPropInitialState() {
    if (Engine::Rigidbody2D* body = _rigidbody.Get()) {
        // A sleeping piece is kinematic, so gravity cannot pull it down before it is tapped.
        body->SetKinematic(isInSleepingState);
        body->SetVelocity({0, 0});
        body->SetAngularVelocity(0);
    }
    isSleeping = isInSleepingState;
    if (isToSetDefaultLayer) {
        SetLayerByName(isInSleepingState ? LayerNames::Deactive : LayerNames::Active);
        if (Engine::MeshRenderer* mesh = propMesh.Get())
            mesh->SetMaterial(isInSleepingState ? disabledMaterial : activeMaterial);
    }
}

void InteractableProp::SetPropInteraction(bool isToAllowInteraction) { isToStopInteraction = isToAllowInteraction; }

void InteractableProp::OnHover(bool isHoveringByUser) {
    // While the player presses the piece, a hover from the tutorial pointer stops here; otherwise
    // it would overwrite isUserInteracting with false.
    if (isToStopInteraction || isUserInteracting) return;
    isUserInteracting = isHoveringByUser;
    SetOutline(kOutlineShown);
}

void InteractableProp::OnHoverExit(bool isUserExiting) {
    if (isToStopInteraction) return;
    if (isUserExiting) {
        isUserInteracting = false;
    } else if (isUserInteracting) {
        return;  // the tutorial pointer leaving must not hide what the player is pressing
    }
    SetOutline(0.0f);
}

bool InteractableProp::TapCountsAsMove() const {
    if (IgnoresTaps() || !IsInteractableProp()) return false;
    // Waking a sleeping piece counts. Flinging an awake one counts too, unless
    // isToCountMoveOnlyOnAwake limits moves to the waking tap.
    return isSleeping || !isToCountMoveOnlyOnAwake;
}

void InteractableProp::Interact() {
    if (IgnoresTaps()) return;
    // Must be read before WakeUp clears isSleeping: with isToCountMoveOnlyOnAwake set, a waking
    // tap would otherwise look like a tap on an awake piece and register no move.
    const bool counts = TapCountsAsMove();
    // Comes before ApplyForce, which copies the piece's position to the carrier, so the carrier
    // starts at the shifted depth too.
    if (GamePlayManager* gameplay = GamePlayManager::Instance.Get()) SetZOffset(gameplay->zOffset);
    if (isSleeping) {
        WakeUp();
        // The first argument tells listeners what happened: false for a waking, nullopt for a
        // fling, and true when InteractionCommand announces an undo.
        EventManager::InvokePropInteraction(false, propIndex);
    } else {
        ApplyForce();
        EventManager::InvokePropInteraction(std::nullopt, propIndex);
    }
    if (!counts) return;
    EventManager::InvokeRegisterMove(true);
    if (isToAddCheckDelayOnRuntime) EventManager::InvokeAddCheckDelay(checkDelayToAdd);
}

void InteractableProp::WakeUp() {
    isSleeping = false;
    if (Engine::Rigidbody2D* body = _rigidbody.Get()) body->SetKinematic(false);
    SetLayerByName(LayerNames::Active);
    if (Engine::MeshRenderer* mesh = propMesh.Get()) mesh->SetMaterial(activeMaterial);
}

void InteractableProp::ApplyForce() {
    // From here the carrier moves the piece, so the 2D simulation has to let go of it.
    if (Engine::Rigidbody2D* body = _rigidbody.Get()) body->SetKinematic(true);
    LevelManager* level = LevelManager::Instance.Get();
    if (!level) return;
    tempParent = level->GetRigidBodyObject();
    Engine::GameObject* carrier = tempParent.Get();
    if (!carrier) return;
    auto* carrierBody = carrier->GetComponent<Engine::Rigidbody3D>();
    if (carrierBody) carrierBody->SetKinematic(false);
    // The carrier goes to the piece before it becomes the parent; moving it afterwards would drag
    // the piece along.
    carrier->SetPosition(Object().Position());
    Object().SetParent(tempParent, true);
    carrier->SetActive(true);
    if (carrierBody) {
        // The spin is about the piece's own x axis. For a piece turned 90 degrees about z, (1, 0,
        // 0) becomes (0, 1, 0), and the torque is (0, 200, 0).
        Engine::Vec3 right = Engine::Rotate(Object().Rotation(), {1, 0, 0});
        carrierBody->AddTorque(right * kFlingTorque, Engine::ForceMode::Force);
        carrierBody->AddForce(forceDirection * forceAmount, Engine::ForceMode::Impulse);
    }
    if (isToAssignTempLayer) {
        SetLayerByName(LayerNames::TempLayer);
        // After tempDelay the piece goes to the Active layer, whatever layer it had before the
        // fling.
        Invoke("ChangeTempLayer", tempDelay, [this] { ChangeTempLayer(); });
    }
}

void InteractableProp::ChangeTempLayer() { SetLayerByName(LayerNames::Active); }

void InteractableProp::Withdraw(bool sleepingValue) {
    // Set first, because SetPropBack and the delayed SetRigidbodyState both read it.
    isSleeping = sleepingValue;
    SetPropBack();
}

void InteractableProp::SetPropBack() {
    if (Engine::Rigidbody2D* body = _rigidbody.Get()) {
        // Held kinematic even when restored as awake, until SetRigidbodyState runs 0.1 s later.
        body->SetKinematic(true);
        body->SetVelocity({0, 0});
        body->SetAngularVelocity(0);
        body->SetFreezeRotation(isRotationFreeze);
    }
    if (Engine::GameObject* carrier = tempParent.Get()) {
        if (auto* carrierBody = carrier->GetComponent<Engine::Rigidbody3D>()) {
            carrierBody->SetKinematic(true);
            carrierBody->SetVelocity({0, 0, 0});
            carrierBody->SetAngularVelocity({0, 0, 0});
        }
        // The carrier takes the piece's pose and the piece sits at its origin: nothing moves.
        Engine::Vec3 position = Object().Position();
        Engine::Quat rotation = Object().Rotation();
        // Both values were read beforehand because the piece is the carrier's child: moving the
        // carrier would change the pose being copied.
        carrier->SetPosition(position);
        carrier->SetRotation(rotation);
        Object().SetLocalPosition({0, 0, 0});
        Object().SetLocalRotation(Engine::Quat::Identity());
    }
    if (isToSetDefaultLayer) {
        SetLayerByName(isSleeping ? LayerNames::Deactive : LayerNames::Active);
        if (Engine::MeshRenderer* mesh = propMesh.Get())
            mesh->SetMaterial(isSleeping ? disabledMaterial : activeMaterial);
    }
    // Without this a piece restored as awake would hang frozen in the air.
    Invoke("SetRigidbodyState", 0.1, [this] { SetRigidbodyState(); });
}

void InteractableProp::SetRigidbodyState() {
    // Reads the flag when the delay ends, not when the undo began, so a piece woken by a tap in
    // between stays simulated.
    if (Engine::Rigidbody2D* body = _rigidbody.Get()) body->SetKinematic(isSleeping);
}

void InteractableProp::SetZOffset(float offset) {
    Engine::Vec3 p = Object().Position();
    // Offsets add up: with an offset of 0.5, two taps take z from 0 to 0.5 and then to 1.
    p.z += offset;
    Object().SetPosition(p);
}

void InteractableProp::SetLayerByName(std::string_view layer) {
    int index = Engine::PhysicsLayers::NameToLayer(layer);
    // A negative index means no layer has that name; the piece then keeps its current layer.
    if (index >= 0) Object().SetLayer(index);
}

void InteractableProp::SetOutline(float width) {
    if (Engine::MeshRenderer* mesh = propMesh.Get()) mesh->SetFloat(OutlineMinWidth, width);
}

}  // namespace Zorvik::Brikolt
