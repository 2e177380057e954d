/*
 * Halts pieces that enter the zone and raises the level fail for the first one that belongs to the
 * puzzle, unless the level is already won. The completion event is heard only while the component
 * is enabled. It ends the judging but not the halting, whereas a fail ends both.
 */
#include "core/fail_trigger.h"

#include "vocabulary/event_manager.h"
#include "core/interactable_prop.h"
#include "engine/carrier/rigidbody3d.h"
#include "engine/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"

namespace Zorvik::Brikolt {

void FailTrigger::OnEnable() { EventManager::OnLevelComplete.Subscribe<&FailTrigger::LevelComplete>(this); }

void FailTrigger::OnDisable() { EventManager::OnLevelComplete.Unsubscribe<&FailTrigger::LevelComplete>(this); }

void FailTrigger::LevelComplete() { isLevelCompleted = true; }

void FailTrigger::OnTriggerEnter2D(Engine::Collider2D& other) {
    if (isAlreadyFail) return;
    Engine::GameObject& object = other.Object();
    auto* prop = object.GetComponent<InteractableProp>();
    if (!prop) return;
    // A piece may hang under a carrier with a 3D body; that body is halted before the piece is
    // detached, and the piece's own 2D body is halted separately below.
    if (Engine::GameObject* parent = object.Parent().Get()) {
        if (auto* carrier = parent->GetComponent<Engine::Rigidbody3D>()) {
            carrier->SetKinematic(true);
            carrier->SetVelocity({0, 0, 0});
            carrier->SetAngularVelocity({0, 0, 0});
            object.SetParent({}, true);
        }
    }
    if (auto* body = object.GetComponent<Engine::Rigidbody2D>()) {
        body->SetKinematic(true);
        body->SetVelocity({0, 0});
        body->SetAngularVelocity(0);
    }
    // After the win the zone still catches pieces but judges nothing.
    if (!prop->isPropNotPartOfLevel && !isLevelCompleted) {
        // Set before the event goes out, so a further entry during its handlers returns at once
        // and cannot raise a second fail.
        isAlreadyFail = true;
        failedProp = object.Handle();
        EventManager::InvokeLevelFail();
    }
}

}  // namespace Zorvik::Brikolt
