/*
 * Lifts the position and rotation freezes of a 2D body on request, doing nothing when the flag is
 * off or the body is gone.
 */
#include "mechanisms/position_constraints_handler.h"

#include "engine/physics/rigidbody2d.h"

namespace Zorvik::Brikolt {

void PositionConstraintsHandler::SetPositionConstraint() {
    if (!isToUnfreezeAll) return;
    if (Engine::Rigidbody2D* body = rigidbody2D.Get()) {
        body->SetFreezePosition(false, false);
        body->SetFreezeRotation(false);
    }
}

}  // namespace Zorvik::Brikolt
