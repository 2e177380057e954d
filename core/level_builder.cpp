/*
 * Builds the object tree of one level from its parsed data. BuildLevelTemplate wraps Build in a
 * closure, so the work happens at instantiation: the root comes first, then pieces with their
 * bolts, the bolt tray, static parts, fail zones and the goal check, and the add-ons last. Build
 * keeps the handles of pieces and static parts in vectors that run parallel to level.pieces and
 * level.staticParts. BindMechanisms and AddTargetShape pair data with objects by index, so those
 * vectors must keep the file's order.
 */
#include "core/level_builder.h"

#include <filesystem>

#include "core/fail_trigger.h"
#include "core/interactable_prop.h"
#include "core/level/level_data.h"
#include "core/level_manager.h"
#include "core/mechanism_builder.h"
#include "core/prop_base.h"
#include "core/target_shape.h"
#include "engine/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collider_def.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime.h"
#include "mechanisms/level_random.h"

namespace Zorvik::Brikolt {

void ApplyPose(Engine::GameObject& object, const PoseData& pose) {
    object.SetPosition(pose.position);
    object.SetRotation(pose.rotation);
    object.SetLocalScale(pose.scale);
}

// The flag is an OR: with forceTrigger a collider whose own isTrigger is false still becomes a
// trigger, and without it the file's value stands. Fail zones pass true, pieces and static parts
// false.
void AddColliders(Engine::GameObject& object, const std::vector<ColliderData>& colliders, bool forceTrigger) {
    for (const ColliderData& data : colliders) {
        Engine::Collider2D& collider = Engine::AddCollider2D(object, data);
        collider.SetTrigger(forceTrigger || data.isTrigger);
    }
}

namespace {

void ApplyLayer(Engine::GameObject& object, const std::string& layer) {
    // A name that gives a negative index falls back to layer 0, so -1 becomes 0 while 8 stays 8.
    int index = Engine::PhysicsLayers::NameToLayer(layer);
    object.SetLayer(index < 0 ? 0 : index);
}

InteractableProp& BuildPiece(Engine::Runtime& runtime, Engine::ObjectRef root, const PieceData& data) {
    Engine::GameObject& object = *runtime.CreateObject(data.name, root).Get();
    ApplyPose(object, data.pose);
    ApplyLayer(object, data.layer);

    // The body goes on before AddMechanisms runs, because the position constraints component looks
    // it up on this object.
    object.AddComponent<Engine::Rigidbody2D>().SetDef(data.body);
    AddColliders(object, data.colliders, false);

    auto& mesh = object.AddComponent<Engine::MeshRenderer>();
    // A piece that starts asleep shows its disabled material from the first moment.
    mesh.material = data.isInSleepingState ? data.disabledMaterial : data.activeMaterial;

    auto& prop = object.AddComponent<InteractableProp>();
    prop.SetPropData(data);
    prop.propMesh = &mesh;
    AddMechanisms(object, data.mechanisms);
    AddBolts(runtime, object, data);
    return prop;
}

// The goal check on the root: which pieces it judges, and a marker object for every place each
// may rest at.
void AddTargetShape(Engine::Runtime& runtime, Engine::ObjectRef root, const LevelData& level,
                    const std::vector<Engine::ObjectRef>& pieceObjects) {
    auto& target = root->AddComponent<TargetShape>();
    target.positionTolerance = level.positionTolerance;
    target.rotationTolerance = level.rotationTolerance;
    target.isToAddCheckDelay = level.isToAddCheckDelay;
    target.delay = level.delay;
    // The result follows the order of targetProps, then piece order. With targetProps {2, 1} and
    // pieces of propIndex 1, 2, 2, the props are pieces 1, 2 and 0. Pieces sharing an index all go
    // in, and an index that no piece has adds nothing.
    for (int propIndex : level.targetProps) {
        for (std::size_t i = 0; i < level.pieces.size(); ++i) {
            if (level.pieces[i].propIndex == propIndex) target.props.push_back(pieceObjects[i]);
        }
    }
    for (std::size_t i = 0; i < level.targetPositions.size(); ++i) {
        const PositionReferenceData& data = level.targetPositions[i];
        PositionReference reference;
        reference.isToNeglectRotation = data.isToNeglectRotation;
        for (std::size_t t = 0; t < data.positionList.size(); ++t) {
            // Markers are named by group and place, so the second place of the first group is
            // "Target 0.1". They carry a pose and no collider or renderer.
            Engine::GameObject& marker =
                *runtime.CreateObject("Target " + std::to_string(i) + "." + std::to_string(t), root).Get();
            ApplyPose(marker, data.positionList[t]);
            reference.positionList.push_back(marker.Handle());
        }
        target.targetPositions.push_back(std::move(reference));
    }
}

Engine::ObjectRef Build(Engine::Runtime& runtime, const LevelData& level) {
    // The root takes the file name without folder or extension: "Level-3.json" gives "Level-3".
    Engine::ObjectRef root = runtime.CreateObject(std::filesystem::path(level.file).stem().string());
    // Seeded before the first piece exists, so whatever draws from LevelRandom while the level is
    // being built draws after the seed. The cast wraps a negative seed: -1 becomes 4294967295.
    LevelRandom::SeedRun(static_cast<std::uint32_t>(level.randomSeed));

    auto& manager = root->AddComponent<LevelManager>();
    manager.totalMoves = level.totalMoves;
    manager.rigidbodyCount = level.rigidbodyCount;

    std::vector<Engine::ObjectRef> pieceObjects;
    for (const PieceData& piece : level.pieces) {
        InteractableProp& prop = BuildPiece(runtime, root, piece);
        manager.levelProps.emplace_back(&prop);
        // Pushed once per piece in file order, so pieceObjects[i] belongs to level.pieces[i].
        pieceObjects.push_back(prop.ObjectHandle());
    }

    BuildBoltPlace(runtime, root, level);

    std::vector<Engine::ObjectRef> partObjects;
    for (const StaticPartData& part : level.staticParts) {
        Engine::GameObject& object = *runtime.CreateObject(part.name, root).Get();
        partObjects.push_back(object.Handle());
        ApplyPose(object, part.pose);
        ApplyLayer(object, part.layer);
        AddColliders(object, part.colliders, false);
        object.AddComponent<Engine::MeshRenderer>().material = part.material;
        if (part.isPropBase) object.AddComponent<PropBase>();
        AddMechanisms(object, part.mechanisms);
    }
    // Must wait until both loops are done: a receiver may name a piece or static part that comes
    // later in the file, and binding inside the loops would not find it.
    BindMechanisms(level, pieceObjects, partObjects);

    for (const FailZoneData& zone : level.failZones) {
        Engine::GameObject& object = *runtime.CreateObject(zone.name, root).Get();
        ApplyPose(object, zone.pose);
        ApplyLayer(object, zone.layer);
        AddColliders(object, zone.colliders, true);
        object.AddComponent<FailTrigger>();
    }

    AddTargetShape(runtime, root, level, pieceObjects);
    return root;
}

}  // namespace

Engine::Template BuildLevelTemplate(std::shared_ptr<const LevelData> level, std::vector<LevelAddOn> addOns) {
    // The closure shares ownership of the level data, so the data outlives the caller's own
    // pointer for as long as the closure exists.
    return Engine::Template([level, addOns = std::move(addOns)](Engine::Runtime& runtime) {
        Engine::ObjectRef root = Build(runtime, *level);
        // Add-ons see the complete tree, including bound mechanisms and target markers, and a
        // later one sees what an earlier one added.
        for (const LevelAddOn& addOn : addOns) addOn(runtime, root, *level);
        return root;
    });
}

}  // namespace Zorvik::Brikolt
