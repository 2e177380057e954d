#pragma once
// The snapshot of one piece taken before a move.

#include "engine/math.h"
#include "engine/ref.h"

namespace Zorvik::Brikolt {

class InteractableProp;

struct CommandData {
    bool IsSleeping = false;
    Engine::Vec3 Position;
    /// All zero when not recorded.
    Engine::Quat Rotation{0, 0, 0, 0};
    /// The piece was moving: its pose was not recorded.
    bool IsNotRecordingPosition = false;
    Engine::Ref<InteractableProp> Interactable;
};

}  // namespace Zorvik::Brikolt
