#pragma once
// The special pieces a level file may add to its pieces and static parts: bolts, force and
// motion components, and the operations a receiver's hit calls on other objects. Each is the
// def its component holds whole (declared beside the component), so a field is declared once.

#include <optional>
#include <string>
#include <vector>

#include "mechanisms/bolt_def.h"
#include "mechanisms/force_receiver_def.h"
#include "mechanisms/gear_belt_def.h"
#include "mechanisms/position_constraints_def.h"
#include "mechanisms/random_weight_def.h"
#include "mechanisms/texture_animate_def.h"

namespace Zorvik::Brikolt {

/// A screw on a piece: it leaves for the tray when the piece wakes.
using BoltData = BoltDef;

/// What an authored event may call.
enum class EventOperation { ApplyForce, SetRandomMass, SetPositionConstraint };

/// One call of an authored event: an operation on the object named `target`.
struct EventCallData {
    std::string target{};
    EventOperation operation = EventOperation::ApplyForce;
    std::string body{};  ///< SetRandomMass: the piece whose body gets the mass (empty: the target).
    friend bool operator==(const EventCallData&, const EventCallData&) = default;
};

/// A receiver's own hit, plus the names its hit refers to (bound once the level is built).
struct ForceReceiverData : ForceReceiverDef {
    std::string bodyToApplyForce{};  ///< A piece's name; empty: the receiver's own body.
    std::vector<EventCallData> onForceReceive{};
    friend bool operator==(const ForceReceiverData&, const ForceReceiverData&) = default;
};

using GearBeltData = GearBeltDef;
using RandomWeightData = RandomWeightDef;
using PositionConstraintsData = PositionConstraintsDef;
using TextureAnimateData = TextureAnimateDef;

/// The components an object carries besides its own.
struct MechanismsData {
    bool forceApplier = false;
    std::optional<ForceReceiverData> forceReceiver{};
    std::optional<GearBeltData> gearBelt{};
    std::optional<RandomWeightData> randomWeight{};
    std::optional<PositionConstraintsData> positionConstraints{};
    std::optional<TextureAnimateData> textureAnimate{};
    friend bool operator==(const MechanismsData&, const MechanismsData&) = default;
};

}  // namespace Zorvik::Brikolt
