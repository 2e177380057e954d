#pragma once
// The goal check: once the moves are used up (and after an optional delay), every listed piece
// must rest near one of its targets, turned within a few degrees unless its angle does not matter.

#include <utility>
#include <vector>

#include "core/position_reference.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace Zorvik::Brikolt {

class TargetShape : public Engine::Component {
public:
    std::vector<PositionReference> targetPositions;
    std::vector<Engine::ObjectRef> props;
    float positionTolerance = 0.1f;
    float rotationTolerance = 10.0f;
    bool isToAddCheckDelay = false;
    float delay = 0.0f;
    bool isDelayAddedOnRuntime = false;
    float delayAddedTime = 0.0f;
    bool isAlreadyFail = false;

    void OnEnable() override;
    void OnDisable() override;

    void StartChecking();
    void AddCheckDelay(float delayToAdd);
    void LevelFail() { isAlreadyFail = true; }
    void CheckComplete();
    [[nodiscard]] bool CheckPlacements() const;
    /// (matched, index of the first target within reach, or -1).
    [[nodiscard]] std::pair<bool, int> IsPositionMatched(int index) const;

    /// The angle between two rotations in degrees, 0 to 180; q and -q are the same rotation.
    [[nodiscard]] static double AngleBetween(Engine::Quat a, Engine::Quat b);

private:
    void ScheduleCheck();
};

}  // namespace Zorvik::Brikolt
