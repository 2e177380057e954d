#pragma once
// Contact and trigger notifications. After each step the pairs Box2D reports touching are
// compared with those of the step before; the differences become exits and enters, the rest
// stays, and all are delivered once the step is over. Comparing states rather than relaying
// Box2D's begin/end calls means a pair whose contact Box2D rebuilt between steps (a body type
// switch, a re-filter) reports nothing, and a pair that ended because a collider went away ends
// like any other. Internal to the physics bridge.

#include <vector>

#include <box2d/box2d.h>

#include "engine/math.h"
#include "engine/object_id.h"

namespace Engine::detail {

class World;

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
    /// Notes of the step, taken away.
    [[nodiscard]] std::vector<ContactSample> Take();

private:
    const World& m_world;
    std::vector<ContactSample> m_began;
};

class ContactEvents {
public:
    /// Queues what changed since the last step; `began` are the recorder's notes of this step.
    void Collect(const World& world, std::vector<ContactSample> began);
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
};

}  // namespace Engine::detail
