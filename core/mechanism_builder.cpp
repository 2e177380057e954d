/*
 * Puts the special components on level objects in two phases. AddMechanisms, AddBolts and
 * BuildBoltPlace run while the tree is being made and copy authored settings into new components.
 * BindMechanisms runs once pieces and static parts all exist, and turns authored names into
 * references and event listeners. Names are resolved through Named, which relies on the handle
 * vectors having the same order as the level's lists.
 */
#include "core/mechanism_builder.h"

#include <string>

#include "core/level/level_data.h"
#include "engine/game_object.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime.h"
#include "mechanisms/bolt.h"
#include "mechanisms/bolt_place.h"
#include "mechanisms/force_applier.h"
#include "mechanisms/force_receiver.h"
#include "mechanisms/gear_belt.h"
#include "mechanisms/position_constraints_handler.h"
#include "mechanisms/random_weight.h"
#include "mechanisms/texture_animate.h"

namespace Zorvik::Brikolt {

namespace {

// The built object of that name: piece or static part (the loader made the names unique).
Engine::GameObject* Named(const std::string& name, const LevelData& level, const std::vector<Engine::ObjectRef>& pieces,
                          const std::vector<Engine::ObjectRef>& parts) {
    // Pieces are searched before static parts. The second bound keeps the index inside a handle
    // vector shorter than the level's list. An unknown name ends in null, which the callers test
    // for.
    for (std::size_t i = 0; i < level.pieces.size() && i < pieces.size(); ++i) {
        if (level.pieces[i].name == name) return pieces[i].Get();
    }
    for (std::size_t i = 0; i < level.staticParts.size() && i < parts.size(); ++i) {
        if (level.staticParts[i].name == name) return parts[i].Get();
    }
    return nullptr;
}

// Adds the component and gives it its def whole: a field added to the def needs nothing here.
template <class Component>
Component& AddHeld(Engine::GameObject& object, const typename Component::Def& def) {
    auto& component = object.AddComponent<Component>();
    // Assigning through the Def base overwrites just that part of the component; members declared
    // outside Def keep their initial values.
    static_cast<typename Component::Def&>(component) = def;
    return component;
}

}  // namespace

void AddMechanisms(Engine::GameObject& object, const MechanismsData& data) {
    // This one has no settings to copy, so a plain flag decides. The others are added when their
    // data is present, and an object with none of them is left unchanged.
    if (data.forceApplier) object.AddComponent<ForceApplier>();
    if (data.forceReceiver) AddHeld<ForceReceiver>(object, *data.forceReceiver);
    if (data.gearBelt) AddHeld<GearBelt>(object, *data.gearBelt);
    if (data.randomWeight) AddHeld<RandomWeight>(object, *data.randomWeight);
    if (data.positionConstraints) {
        // Looks on the same object, so the body must have been added earlier, as BuildPiece does.
        AddHeld<PositionConstraintsHandler>(object, *data.positionConstraints).rigidbody2D =
            object.GetComponent<Engine::Rigidbody2D>();
    }
    if (data.textureAnimate) AddHeld<TextureAnimate>(object, *data.textureAnimate);
}

void AddBolts(Engine::Runtime& runtime, Engine::GameObject& piece, const PieceData& data) {
    for (std::size_t i = 0; i < data.bolts.size(); ++i) {
        const BoltData& bolt = data.bolts[i];
        Engine::GameObject& object = *runtime.CreateObject("Bolt " + std::to_string(i), piece.Handle()).Get();
        // Local to the piece, so the bolt follows the piece's pose.
        object.SetLocalPosition(bolt.position);
        Engine::ObjectRef screw = runtime.CreateObject("Screw", object.Handle());
        auto& component = AddHeld<Bolt>(object, bolt);
        // These links are set after AddHeld, so that copying the def cannot overwrite them. They
        // tie the bolt to its piece and to the screw object made above.
        component.propIndex = data.propIndex;
        component.myProp = piece.Handle();
        component.boltTransform = screw;
    }
}

void BuildBoltPlace(Engine::Runtime& runtime, Engine::ObjectRef root, const LevelData& level) {
    bool anyBolt = false;
    for (const PieceData& piece : level.pieces) anyBolt = anyBolt || !piece.bolts.empty();
    // Either a bolt or a seat is enough for a tray: a level with one bolt and no seats still gets
    // a BoltPlace, with an empty seat list.
    if (!anyBolt && level.boltSeats.empty()) return;
    Engine::ObjectRef tray = runtime.CreateObject("BoltPlace", root);
    auto& place = tray->AddComponent<BoltPlace>();
    for (std::size_t i = 0; i < level.boltSeats.size(); ++i) {
        Engine::ObjectRef seat = runtime.CreateObject("Seat " + std::to_string(i), tray);
        seat->SetPosition(level.boltSeats[i]);
        place.boltSeats.push_back(seat);
    }
}

void BindMechanisms(const LevelData& level, const std::vector<Engine::ObjectRef>& pieces,
                    const std::vector<Engine::ObjectRef>& parts) {
    // Handles one object. It does nothing when the object is gone, has no receiver data or lacks
    // the component, so the loops below can pass everything through it.
    auto bind = [&](Engine::GameObject* object, const MechanismsData& data) {
        if (!object || !data.forceReceiver) return;
        auto* receiver = object->GetComponent<ForceReceiver>();
        if (!receiver) return;
        // An empty name, or one that matches nothing, leaves the receiver's body as it was.
        if (!data.forceReceiver->bodyToApplyForce.empty()) {
            if (Engine::GameObject* other = Named(data.forceReceiver->bodyToApplyForce, level, pieces, parts)) {
                receiver->bodyToApplyForce = other->GetComponent<Engine::Rigidbody2D>();
            }
        }
        // Listeners are added in authored order. A call whose target is not found is skipped, and
        // the remaining ones are still bound.
        for (const EventCallData& call : data.forceReceiver->onForceReceive) {
            Engine::GameObject* target = Named(call.target, level, pieces, parts);
            if (!target) continue;
            switch (call.operation) {
                case EventOperation::ApplyForce: {
                    Engine::Ref<ForceReceiver> other = target->GetComponent<ForceReceiver>();
                    // The listener holds a handle by value and resolves it when the force arrives.
                    // The target may have been destroyed by then, and a target without a
                    // ForceReceiver gives an empty handle; both cases do nothing.
                    receiver->onForceReceive.AddListener([other] {
                        if (ForceReceiver* r = other.Get()) r->ApplyForce();
                    });
                    break;
                }
                case EventOperation::SetRandomMass: {
                    Engine::Ref<RandomWeight> weight = target->GetComponent<RandomWeight>();
                    // With no body named, the target's own body is used. For example, target "A"
                    // with body "B" takes the RandomWeight from A and the Rigidbody2D from B.
                    Engine::GameObject* owner = call.body.empty() ? target : Named(call.body, level, pieces, parts);
                    Engine::Ref<Engine::Rigidbody2D> body =
                        owner ? owner->GetComponent<Engine::Rigidbody2D>() : nullptr;
                    receiver->onForceReceive.AddListener([weight, body] {
                        // Only the weight is checked here; a missing body is passed on as null.
                        if (RandomWeight* w = weight.Get()) w->SetRandomMass(body.Get());
                    });
                    break;
                }
                case EventOperation::SetPositionConstraint: {
                    Engine::Ref<PositionConstraintsHandler> handler =
                        target->GetComponent<PositionConstraintsHandler>();
                    receiver->onForceReceive.AddListener([handler] {
                        if (PositionConstraintsHandler* h = handler.Get()) h->SetPositionConstraint();
                    });
                    break;
                }
            }
        }
    };
    // Pieces are bound first, then static parts, each paired with its data by index.
    for (std::size_t i = 0; i < level.pieces.size() && i < pieces.size(); ++i)
        bind(pieces[i].Get(), level.pieces[i].mechanisms);
    for (std::size_t i = 0; i < level.staticParts.size() && i < parts.size(); ++i) {
        bind(parts[i].Get(), level.staticParts[i].mechanisms);
    }
}

}  // namespace Zorvik::Brikolt
