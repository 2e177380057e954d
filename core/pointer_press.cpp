#include "core/pointer_press.h"

#include "core/interactable_prop.h"
#include "engine/input/pointer.h"

namespace Zorvik::Brikolt {

Engine::Ref<InteractableProp> StepPointerPress(bool& isRayHitting, Engine::Ref<InteractableProp>& interactable,
                                               const std::function<PointerHit()>& query) {
    if (Engine::Pointer::GetButtonDown()) {
        PointerHit hit = query();
        // A press on nothing leaves the earlier state as it was.
        if (hit.hitSomething) {
            interactable = hit.piece;
            if (InteractableProp* p = hit.piece.Get()) {
                isRayHitting = true;
                p->OnHover(true);
            }
        }
    }
    if (!isRayHitting) return {};
    if (Engine::Pointer::GetButton() && !query().piece) {
        isRayHitting = false;
        if (InteractableProp* p = interactable.Get()) p->OnHoverExit(true);
    }
    if (!Engine::Pointer::GetButtonUp()) return {};
    isRayHitting = false;
    InteractableProp* p = interactable.Get();
    if (!p) return {};  // the pressed piece went away with its level
    p->OnHoverExit(true);
    return interactable;
}

}  // namespace Zorvik::Brikolt
