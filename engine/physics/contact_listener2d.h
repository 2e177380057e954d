#pragma once
// Components that also derive from ContactListener2D hear about the contacts of the colliders on
// their object, and of every collider attached to the body on their object. Notifications are
// gathered during a physics step and delivered after it, so a handler may change bodies freely.

#include "engine/physics/collision2d.h"

namespace Engine {

class ContactListener2D {
public:
    virtual ~ContactListener2D() = default;
    /// Whether OnTriggerStay2D and OnCollisionStay2D are called: a touching pair makes a stay
    /// every step, so only listeners that ask for them get them. Asked once, when the engine
    /// first lists the listeners of the object (again after a component comes or goes).
    [[nodiscard]] virtual bool WantsStays() const { return false; }
    /// A trigger and another collider began to overlap.
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    /// They overlap since the step before, and still do.
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    /// They stopped overlapping (or one of them was disabled).
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    /// Two solid colliders began to touch.
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    /// They touch since the step before, and still do.
    virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
    /// They stopped touching (or one of them was disabled).
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
};

}  // namespace Engine
