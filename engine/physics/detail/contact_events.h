#pragma once
// Contact and trigger notifications. After each step the pairs Box2D reports touching are
// compared with those of the step before; the differences become exits and enters, the rest
// stays, and all are delivered once the step is over. Only pairs with a listener on at least
// one side are followed, and stays are made only for a side whose listener asked for them. Comparing states rather than relaying
// Box2D's begin/end calls means a pair whose contact Box2D rebuilt between steps (a body type
// switch, a re-filter) reports nothing, and a pair that ended because a collider went away ends
// like any other. Internal to the physics bridge.

#include <vector>

#include <box2d/box2d.h>

#include "engine/math.h"
#include "engine/object_id.h"

namespace Engine {
class Collider2D;
}

namespace Engine::detail {

class World;
struct ContactListenerList;

/// The listeners of a collider, built again only when a component came or went on its object
/// or its body's object, or it moved to another body.
const ContactListenerList& ListenersOf(const Collider2D& collider);

/// Two colliders in touch, the older first (component serials grow with creation).
struct ContactSample {
    ComponentId a, b;
    bool trigger = false;
    Vec2 point;             // world, metres; (0, 0) for triggers
    Vec2 normal;            // from a toward b; (0, 0) for triggers
    Vec2 relativeVelocity;  // b's velocity minus a's at the point, metres per second
};

enum class ContactPhase { Exit, Enter, Stay };

/// Box2D's listener: called during the step, it only takes notes (the velocities before the
/// solver resolved a new contact).
class ContactRecorder : public b2ContactListener {
public:
    explicit ContactRecorder(const World& world) : m_world(world) {}
    void BeginContact(b2Contact* contact) override;
    /// Notes of the step, swapped into `out` (whose old contents are dropped).
    void TakeInto(std::vector<ContactSample>& out);

private:
    const World& m_world;
    std::vector<ContactSample> m_began;
};

class ContactEvents {
public:
    /// Queues what changed since the last step; `began` are the recorder's notes of this step
    /// (sorted here).
    void Collect(World& world, std::vector<ContactSample>& began);
    /// Delivers the queue: exits, then enters, then stays, each in pair order. An entry whose
    /// collider is gone is skipped; enters and stays also skip a collider disabled meanwhile.
    void Deliver();

private:
    struct Event {
        ContactPhase phase;
        ContactSample sample;
    };
    std::vector<ContactSample> m_touching;  // after the last step, in pair order
    std::vector<Event> m_events;
    // Kept from step to step, so that a step allocates nothing once they have grown.
    std::vector<ContactSample> m_now;
    std::vector<Event> m_enters, m_stays, m_delivering;
    std::vector<const b2Fixture*> m_found;
    std::vector<ComponentId> m_calling;
};

}  // namespace Engine::detail
