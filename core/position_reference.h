#pragma once
// The allowed targets of one piece, tried in list order.

#include <vector>

#include "engine/ref.h"

namespace Zorvik::Brikolt {

struct PositionReference {
    std::vector<Engine::ObjectRef> positionList;
    bool isToNeglectRotation = false;
};

}  // namespace Zorvik::Brikolt
