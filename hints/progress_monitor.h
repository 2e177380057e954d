#pragma once
// One piece to be tapped within a solution step.

#include "engine/ref.h"

namespace Zorvik::Brikolt {

class InteractableProp;

struct ProgressMonitor {
    /// Matched against interaction events by its propIndex, not by identity.
    Engine::Ref<InteractableProp> prop;
    /// Tapped for this step.
    bool isUserInteracted = false;
    /// Seconds; multi-piece steps only: the timer's window while this is the last untapped
    /// piece, and the replay's pause (less timeOffset) before tapping it.
    float timeDelay = 0.0f;
};

}  // namespace Zorvik::Brikolt
