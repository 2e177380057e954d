#pragma once
// One tutorial step: the piece to tap and where the pointer sits on it.

#include "engine/math.h"
#include "engine/ref.h"

namespace Zorvik::Brikolt {

class InteractableProp;

struct HintData {
    Engine::Ref<InteractableProp> Prop;
    /// In the local space of Prop.
    Engine::Vec3 HintLocalPosition{};
};

}  // namespace Zorvik::Brikolt
