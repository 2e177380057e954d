#pragma once
// A level file as plain values: what the level builder turns into scene objects.
// Everything here has passed the loader's checks (shapes Box2D accepts, references that
// name real pieces), so the builder can trust it.

#include <string>
#include <vector>

#include "core/level/mechanism_data.h"
#include "core/level/prop_data.h"
#include "engine/math.h"
#include "engine/physics/body_def.h"
#include "engine/physics/collider_def.h"

namespace Zorvik::Brikolt {

/// Where an object sits: world position, rotation, and the scale its colliders are sized by.
struct PoseData {
    Engine::Vec3 position{};
    Engine::Quat rotation{};
    Engine::Vec3 scale{1, 1, 1};
    friend bool operator==(const PoseData&, const PoseData&) = default;
};

using Engine::ShapeKind;
/// One 2D collider in its object's local units (before the object's scale); a Polygon's points
/// are strictly convex and counter-clockwise once loaded.
using ColliderData = Engine::ColliderDef;

/// One InteractableProp, in file order (= LevelManager.levelProps order): its component's
/// fields, then what the builder makes around it.
struct PieceData : PropData {
    std::string name{};
    PoseData pose{};
    std::string layer = "Default";
    Engine::BodyDef body{};                 ///< Its type is the builder's: kinematic asleep, dynamic awake.
    std::vector<ColliderData> colliders{};  ///< At least one.
    std::vector<BoltData> bolts{};
    MechanismsData mechanisms{};
    friend bool operator==(const PieceData&, const PieceData&) = default;
};

/// A part of the level nobody taps (ground, walls, ramps); static colliders.
struct StaticPartData {
    std::string name{};
    PoseData pose{};
    std::string layer = "Default";
    std::string material{};
    std::vector<ColliderData> colliders{};
    bool isPropBase = true;  ///< Takes the level's depth offset once.
    MechanismsData mechanisms{};
    friend bool operator==(const StaticPartData&, const StaticPartData&) = default;
};

/// A zone that fails the level when a puzzle piece enters it.
struct FailZoneData {
    std::string name{};
    PoseData pose{};
    std::string layer = "Default";
    std::vector<ColliderData> colliders{};  ///< At least one; all triggers.
    friend bool operator==(const FailZoneData&, const FailZoneData&) = default;
};

/// The allowed targets of one piece, tried in list order.
struct PositionReferenceData {
    std::vector<PoseData> positionList{};
    bool isToNeglectRotation = false;
    friend bool operator==(const PositionReferenceData&, const PositionReferenceData&) = default;
};

/// One piece to tap within a solution step.
struct ProgressMonitorData {
    int propIndex = 0;
    float timeDelay = 0;  ///< Seconds; multi-piece steps only.
    friend bool operator==(const ProgressMonitorData&, const ProgressMonitorData&) = default;
};

/// One step of the authored solution.
struct AutoHintStepData {
    std::vector<ProgressMonitorData> progressList{};
    bool isToInteractWithMultipleProps = false;
    friend bool operator==(const AutoHintStepData&, const AutoHintStepData&) = default;
};

/// One tutorial step: the piece to tap and where the pointer sits on it.
struct TutorialStepData {
    int propIndex = 0;
    Engine::Vec3 hintLocalPosition{};  ///< In the piece's local space.
    friend bool operator==(const TutorialStepData&, const TutorialStepData&) = default;
};

/// A whole level file.
struct LevelData {
    std::string file{};  ///< Where it came from, for messages.

    // LevelManager
    int totalMoves = 0;
    int rigidbodyCount = 2;

    // TargetShape
    std::vector<int> targetProps{};                        ///< propIndex values of the pieces to place.
    std::vector<PositionReferenceData> targetPositions{};  ///< One per targetProps entry (may be longer).
    float positionTolerance = 0.1f;                        ///< World units.
    float rotationTolerance = 10;                          ///< Degrees.
    bool isToAddCheckDelay = false;
    float delay = 0;  ///< Seconds.

    std::vector<PieceData> pieces{};  ///< At least one; propIndex values unique.
    std::vector<StaticPartData> staticParts{};
    std::vector<FailZoneData> failZones{};
    std::vector<Engine::Vec3> boltSeats{};  ///< The bolt tray's seats, world positions, in hand-out order.
    int randomSeed = 1;                     ///< Seeds the level run's random draws.

    // AutoHintManager: the authored solution
    float timeOffset = 0.1f;
    std::vector<AutoHintStepData> solution{};

    // HintManager (empty: no tutorial)
    std::vector<TutorialStepData> tutorial{};
    std::vector<int> tutorialAllProps{};

    friend bool operator==(const LevelData&, const LevelData&) = default;
};

}  // namespace Zorvik::Brikolt
