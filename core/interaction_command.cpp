#include "core/interaction_command.h"

#include "vocabulary/event_manager.h"
#include "core/interactable_prop.h"
#include "engine/game_object.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/runtime.h"
#include "engine/tween/tweens.h"

namespace Zorvik::Brikolt {

namespace {
constexpr float kMovingSpeed = 0.1f;
constexpr float kUndoTweenSeconds = 0.2f;
constexpr int kUndoAnnounceMilliseconds = 200;
}  // namespace

InteractionCommand::InteractionCommand(Engine::Ref<InteractableProp> tapped,
                                       const std::vector<Engine::Ref<InteractableProp>>& props)
    : interactable(tapped) {
    commands.reserve(props.size());
    for (const auto& ref : props) {
        InteractableProp* prop = ref.Get();
        if (!prop) continue;
        // Filled where it stays: a record built aside and copied in stalls on its own stores.
        CommandData& record = commands.emplace_back();
        record.IsSleeping = prop->IsSleeping();
        record.Interactable = ref;
        // A kinematic body is moved by the engine (a flung piece rides its carrier): it is not
        // moving under physics, so its pose is recorded.
        Engine::Rigidbody2D* body = prop->Body();
        float speed = body && !body->IsKinematic() ? Engine::Length(body->Velocity()) : 0.0f;
        if (speed > kMovingSpeed) {
            record.IsNotRecordingPosition = true;
        } else {
            record.Position = prop->Object().Position();
            record.Rotation = prop->Object().Rotation();
        }
    }
}

void InteractionCommand::Execute() {
    InteractableProp* prop = interactable.Get();
    if (!prop) return;
    isMoveRegistered = prop->TapCountsAsMove();
    acted = !prop->IgnoresTaps();
    prop->Interact();
}

bool InteractionCommand::IsStale() const {
    if (!interactable) return true;
    for (const CommandData& record : commands) {
        if (!record.Interactable) return true;
    }
    return false;
}

void InteractionCommand::Undo() {
    if (IsStale()) return;
    for (const CommandData& record : commands) {
        InteractableProp* prop = record.Interactable.Get();
        Engine::ObjectRef target = prop->InteractableTransform();
        if (!record.IsNotRecordingPosition) {
            Engine::Tweens::MoveWorld(target, record.Position, kUndoTweenSeconds);
            Engine::Tweens::RotateWorld(target, record.Rotation, kUndoTweenSeconds);
        }
        prop->Withdraw(record.IsSleeping);
    }
    InteractableProp* tapped = interactable.Get();
    if (isMoveRegistered) EventManager::InvokeRegisterMove(false);
    Engine::Runtime::Current()->RunAsync(SendPropInteractionEvent(interactable, tapped->GetIndex()));
}

Engine::Async InteractionCommand::SendPropInteractionEvent(Engine::Ref<InteractableProp> tapped, int propIndex) {
    co_await Engine::Delay{kUndoAnnounceMilliseconds};
    // A level unloaded meanwhile took the piece with it; its undo is not announced to the next one.
    if (!tapped) co_return;
    EventManager::InvokePropInteraction(true, propIndex);
}

}  // namespace Zorvik::Brikolt
