#pragma once
// The special pieces a level file may add to its pieces and static parts: bolts, force and
// motion components, and the operations a receiver's hit calls on other objects.

#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/tween/ease.h"

namespace Zorvik::Brikolt {

/// A screw on a piece: it leaves for the tray when the piece wakes.
struct BoltData {
    Engine::Vec3 position{};  ///< Home, in the piece's own space.
    Engine::Ease easeType = Engine::kDefaultEase;
    bool isPropActiveByDefault = false;
    Engine::Vec3 xOpenRotation{-30, 0, -360};
    Engine::Vec3 xCloseRotation{30, 0, 360};
    Engine::Vec3 zOpenMove{0, 0, 1.5f};
    Engine::Vec3 zRotationMove{0, 0, 0.5f};
    friend bool operator==(const BoltData&, const BoltData&) = default;
};

/// What an authored event may call.
enum class EventOperation { ApplyForce, SetRandomMass, SetPositionConstraint };

/// One call of an authored event: an operation on the object named `target`.
struct EventCallData {
    std::string target{};
    EventOperation operation = EventOperation::ApplyForce;
    std::string body{};  ///< SetRandomMass: the piece whose body gets the mass (empty: the target).
    friend bool operator==(const EventCallData&, const EventCallData&) = default;
};

struct ForceReceiverData {
    float forceAmountToReceive = 0;
    Engine::Vec2 forceReceiveDirection{};
    bool isToAddForce = false;
    float torqueAmt = 0;
    bool isToDetectMultipleForce = false;
    std::string bodyToApplyForce{};  ///< A piece's name; empty: the receiver's own body.
    std::vector<EventCallData> onForceReceive{};
    friend bool operator==(const ForceReceiverData&, const ForceReceiverData&) = default;
};

struct GearBeltData {
    Engine::Vec2 pushDirection{-1, 0};
    float moveSpeed = 0.3f;
    friend bool operator==(const GearBeltData&, const GearBeltData&) = default;
};

struct RandomWeightData {
    float minRange = 0.3f;
    float maxRange = 5;
    friend bool operator==(const RandomWeightData&, const RandomWeightData&) = default;
};

struct PositionConstraintsData {
    bool isToUnfreezeAll = true;
    friend bool operator==(const PositionConstraintsData&, const PositionConstraintsData&) = default;
};

struct TextureAnimateData {
    int matIndex = 0;
    float speedX = 0.1f;
    float speedY = 0.1f;
    friend bool operator==(const TextureAnimateData&, const TextureAnimateData&) = default;
};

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
