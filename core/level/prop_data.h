#pragma once
// The authored fields of a tappable piece: what a level file says about it and what its
// InteractableProp component holds, declared once.

#include <string>

#include "engine/math.h"

namespace Zorvik::Brikolt {

struct PropData {
    int propId = 0;
    int propIndex = 0;
    bool isPropNotPartOfLevel = false;
    bool isToCountMove = false;
    bool isToCountMoveOnlyOnAwake = false;
    bool isInSleepingState = false;
    bool isToSetDefaultLayer = false;
    bool isToAddCheckDelayOnRuntime = false;
    float checkDelayToAdd = 0;
    float forceAmount = 1;
    std::string activeMaterial{};
    std::string disabledMaterial{};
    Engine::Vec3 forceDirection{};
    bool isToAssignTempLayer = false;
    float tempDelay = 0.5f;
    friend bool operator==(const PropData&, const PropData&) = default;
};

}  // namespace Zorvik::Brikolt
