/*
 * Builds the object tree of a level from its loaded data. The root gets the manager first, then
 * pieces, bolt places, static parts, fail zones and target markers are created under it. Handles
 * collected on the way, in the order of the file's lists, let later steps bind mechanisms and fill
 * the target shape. The public entry point wraps all this in a template, so the work happens on
 * instantiation and the level data is only read.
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

// Adds one component per entry, so an object can carry several colliders. The switch handles only
// what differs by shape; `forceTrigger` can turn a collider into a trigger but never clears the
// flag set in the file.
void AddColliders(Engine::GameObject& object, const std::vector<ColliderData>& colliders, bool forceTrigger) {
    for (const ColliderData& data : colliders) {
        // Each case must set this pointer, since the shared fields after the switch are written
        // through it without a null test. A new ShapeKind therefore needs its own case.
        Engine::Collider2D* collider = nullptr;
        switch (data.kind) {
            case ShapeKind::Box: {
                auto& box = object.AddComponent<Engine::BoxCollider2D>();
                box.size = data.size;
                collider = &box;
                break;
            }
            case ShapeKind::Circle: {
                auto& circle = object.AddComponent<Engine::CircleCollider2D>();
                circle.radius = data.radius;
                collider = &circle;
                break;
            }
            case ShapeKind::Polygon: {
                auto& polygon = object.AddComponent<Engine::PolygonCollider2D>();
                polygon.points = data.points;
                collider = &polygon;
                break;
            }
        }
        collider->offset = data.offset;
        collider->isTrigger = forceTrigger || data.isTrigger;
        collider->friction = data.friction;
        collider->bounciness = data.bounciness;
    }
}

namespace {

// A layer name the engine does not know gives a negative index, and the object then goes on layer
// 0.
void ApplyLayer(Engine::GameObject& object, const std::string& layer) {
    int index = Engine::PhysicsLayers::NameToLayer(layer);
    object.SetLayer(index < 0 ? 0 : index);
}

Engine::BodyType2D BodyTypeOf(BodyKind kind) {
    switch (kind) {
        case BodyKind::Kinematic: return Engine::BodyType2D::Kinematic;
        case BodyKind::Static: return Engine::BodyType2D::Static;
        case BodyKind::Dynamic: break;
    }
    return Engine::BodyType2D::Dynamic;
}

// Components are held by reference while more are added to the same object, so this relies on
// AddComponent leaving earlier components where they are in memory. The returned reference needs
// the same.
InteractableProp& BuildPiece(Engine::Runtime& runtime, Engine::ObjectRef root, const PieceData& data) {
    Engine::GameObject& object = *runtime.CreateObject(data.name, root).Get();
    ApplyPose(object, data.pose);
    ApplyLayer(object, data.layer);

    auto& body = object.AddComponent<Engine::Rigidbody2D>();
    body.bodyType = BodyTypeOf(data.body.kind);
    body.mass = data.body.mass;
    body.gravityScale = data.body.gravityScale;
    body.freezeRotation = data.body.freezeRotation;
    body.freezePositionX = data.body.freezePositionX;
    body.freezePositionY = data.body.freezePositionY;
    body.linearDamping = data.body.linearDamping;
    body.angularDamping = data.body.angularDamping;
    AddColliders(object, data.colliders, false);

    auto& mesh = object.AddComponent<Engine::MeshRenderer>();
    // The starting look follows the same sleeping flag that the prop receives below; the two must
    // agree, or a piece would show the wrong material for its state.
    mesh.material = data.isInSleepingState ? data.disabledMaterial : data.activeMaterial;

    auto& prop = object.AddComponent<InteractableProp>();
    prop.propId = data.propId;
    prop.propIndex = data.propIndex;
    prop.isPropNotPartOfLevel = data.isPropNotPartOfLevel;
    prop.isToCountMove = data.isToCountMove;
    prop.isToCountMoveOnlyOnAwake = data.isToCountMoveOnlyOnAwake;
    prop.isInSleepingState = data.isInSleepingState;
    prop.isToSetDefaultLayer = data.isToSetDefaultLayer;
    prop.isToAddCheckDelayOnRuntime = data.isToAddCheckDelayOnRuntime;
    prop.checkDelayToAdd = data.checkDelayToAdd;
    prop.forceAmount = data.forceAmount;
    prop.activeMaterial = data.activeMaterial;
    prop.disabledMaterial = data.disabledMaterial;
    prop.propMesh = &mesh;
    prop.forceDirection = data.forceDirection;
    prop.isToAssignTempLayer = data.isToAssignTempLayer;
    prop.tempDelay = data.tempDelay;
    // Mechanisms and bolts come last, when the body, colliders, renderer and prop are already on
    // the object.
    AddMechanisms(object, data.mechanisms);
    AddBolts(runtime, object, data);
    return prop;
}

Engine::ObjectRef Build(Engine::Runtime& runtime, const LevelData& level) {
    // The root is named after the file without folder or extension: "levels/Level-12.json" gives
    // "Level-12".
    Engine::ObjectRef root = runtime.CreateObject(std::filesystem::path(level.file).stem().string());
    // Seeding comes before any piece or mechanism is built, and every build of the same level sets
    // the same seed again.
    LevelRandom::Seed(static_cast<std::uint32_t>(level.randomSeed));

    auto& manager = root->AddComponent<LevelManager>();
    manager.totalMoves = level.totalMoves;
    manager.rigidbodyCount = level.rigidbodyCount;

    // Entry i is the object of level.pieces[i]. The target lookup below depends on this match, so
    // each piece must add exactly one handle, in order.
    std::vector<Engine::ObjectRef> pieceObjects;
    for (const PieceData& piece : level.pieces) {
        InteractableProp& prop = BuildPiece(runtime, root, piece);
        manager.levelProps.emplace_back(&prop);
        pieceObjects.push_back(prop.ObjectHandle());
    }

    BuildBoltPlace(runtime, root, level);

    // Runs parallel to level.staticParts in the same way; parts without mechanisms are listed too,
    // so that the indices stay aligned.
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
    // Waits until both handle lists are complete, so binding can reach any piece or static part
    // whatever its place in the file.
    BindMechanisms(level, pieceObjects, partObjects);

    for (const FailZoneData& zone : level.failZones) {
        Engine::GameObject& object = *runtime.CreateObject(zone.name, root).Get();
        ApplyPose(object, zone.pose);
        ApplyLayer(object, zone.layer);
        // Every collider of a fail zone becomes a trigger, whatever the file says.
        AddColliders(object, zone.colliders, true);
        object.AddComponent<FailTrigger>();
    }

    auto& target = root->AddComponent<TargetShape>();
    target.positionTolerance = level.positionTolerance;
    target.rotationTolerance = level.rotationTolerance;
    target.isToAddCheckDelay = level.isToAddCheckDelay;
    target.delay = level.delay;
    // Targets name pieces by propIndex, not by list position. For targetProps 7, 3 and pieces with
    // indices 3, 5, 7, the props become pieceObjects[2], then pieceObjects[0]. An index that no
    // piece has adds nothing, and pieces sharing an index are all added.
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
            // A marker is an object with only a pose, made under the root; the target keeps its
            // handle rather than a copy of the pose. The first pose of the second reference is
            // named "Target 1.0".
            Engine::GameObject& marker =
                *runtime.CreateObject("Target " + std::to_string(i) + "." + std::to_string(t), root).Get();
            ApplyPose(marker, data.positionList[t]);
            reference.positionList.push_back(marker.Handle());
        }
        target.targetPositions.push_back(std::move(reference));
    }
    return root;
}

}  // namespace

Engine::Template BuildLevelTemplate(std::shared_ptr<const LevelData> level, std::vector<LevelAddOn> addOns) {
    // The lambda shares ownership of the level data, so the template can outlive its caller's
    // pointer. Add-ons run after Build returns and so find the whole tree, target shape included.
    return Engine::Template([level, addOns = std::move(addOns)](Engine::Runtime& runtime) {
        Engine::ObjectRef root = Build(runtime, *level);
        for (const LevelAddOn& addOn : addOns) addOn(runtime, root, *level);
        return root;
    });
}

}  // namespace Zorvik::Brikolt
