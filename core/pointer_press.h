#pragma once
// The press, hold and release rule both pointer inputs follow: a press on a piece highlights it,
// a hold off every piece cancels, and a release acts on the piece the press began on.

#include <functional>

#include "engine/ref.h"

namespace Zorvik::Brikolt {

class InteractableProp;

/// What lies under the pointer: the piece (none when the hit object is no piece), and whether
/// any collider was hit at all.
struct PointerHit {
    Engine::Ref<InteractableProp> piece;
    bool hitSomething = false;
};

/// One frame of the rule. `query` casts the ray; the return is the piece a release acts on
/// (its hover already exited), or none.
[[nodiscard]] Engine::Ref<InteractableProp> StepPointerPress(bool& isRayHitting,
                                                             Engine::Ref<InteractableProp>& interactable,
                                                             const std::function<PointerHit()>& query);

}  // namespace Zorvik::Brikolt
