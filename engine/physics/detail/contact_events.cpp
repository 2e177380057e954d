/*
 * Turns Box2D's touching pairs into enter, stay and exit calls. While a step runs, ContactRecorder
 * samples contacts as they begin. Afterwards Collect lists the pairs touching now, with the sensor
 * overlaps Box2D makes no contact for, and merges that list with the one kept from the previous
 * Collect; the differences become events. Deliver then calls the listeners on both sides, looking
 * colliders and components up by id because handlers may change the scene. Collect clears events
 * still waiting, so Deliver has to run between two Collects.
 */
#include "engine/physics/detail/contact_events.h"

#include <algorithm>
#include <tuple>

#include "engine/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/contact_listener2d.h"
#include "engine/physics/detail/body_state.h"
#include "engine/physics/detail/world.h"
#include "engine/physics/rigidbody2d.h"

namespace Engine::detail {
namespace {

// A pair's identity, whatever its point or velocity. Since trigger is part of it, a pair whose
// trigger flag flips while it touches ends with an exit and starts again with an enter.
auto Key(const ContactSample& s) { return std::make_tuple(s.a.serial, s.b.serial, s.trigger); }
bool Less(const ContactSample& x, const ContactSample& y) { return Key(x) < Key(y); }
bool Same(const ContactSample& x, const ContactSample& y) { return Key(x) == Key(y); }

Vec2 ToVec2(b2Vec2 v) { return {v.x, v.y}; }

// What a touching contact says, ordered older collider first. Pairs nobody hears are left out.
bool Sample(const World& world, const b2Contact& contact, ContactSample& out) {
    const b2Fixture* fa = contact.GetFixtureA();
    const b2Fixture* fb = contact.GetFixtureB();
    if (!world.Heard(*fa) && !world.Heard(*fb)) return false;
    out.a = world.ColliderId(*fa);
    out.b = world.ColliderId(*fb);
    if (out.a.IsNone() || out.b.IsNone()) return false;
    out.trigger = fa->IsSensor() || fb->IsSensor();
    const b2Body* ba = fa->GetBody();
    const b2Body* bb = fb->GetBody();
    // Box2D gives sensor contacts no manifold points, so triggers take the else branch, where zero
    // stands for no point or normal and the velocity is that of the bodies' centres of mass.
    const int count = contact.GetManifold()->pointCount;
    if (count > 0) {
        b2WorldManifold manifold;
        contact.GetWorldManifold(&manifold);
        b2Vec2 point = manifold.points[0];
        if (count > 1) point = 0.5f * (manifold.points[0] + manifold.points[1]);
        out.point = ToVec2(point);
        out.normal = ToVec2(manifold.normal);
        out.relativeVelocity =
            ToVec2(bb->GetLinearVelocityFromWorldPoint(point) - ba->GetLinearVelocityFromWorldPoint(point));
    } else {
        out.point = {};
        out.normal = {};
        out.relativeVelocity = ToVec2(bb->GetLinearVelocity() - ba->GetLinearVelocity());
    }
    // Box2D's normal points from A to B and the velocity is B minus A, so swapping the colliders
    // must flip both. With serials 9 and 4 and normal (1, 0), the sample becomes 4, 9 and (-1, 0).
    if (out.b.serial < out.a.serial) {
        std::swap(out.a, out.b);
        out.normal = out.normal * -1.0f;
        out.relativeVelocity = out.relativeVelocity * -1.0f;
    }
    return true;
}

Vec2 VelocityOf(const Collider2D& c) {
    const Rigidbody2D* body = c.AttachedRigidbody();
    return body ? body->Velocity() : Vec2{};
}

// Box2D makes no contact between two bodies of which neither is dynamic, so a trigger would
// never see a sleeping piece or one riding its carrier. Those overlaps are found here, by
// asking the broad phase around every sensor and testing the shapes.
bool Filtered(const b2Fixture& a, const b2Fixture& b) {
    // The inverse of Box2D's default contact filter, needed because QueryAABB does not filter. A
    // shared non-zero group decides alone, a negative one filtering the pair out; otherwise each
    // side's mask must accept the other's category.
    const b2Filter& fa = a.GetFilterData();
    const b2Filter& fb = b.GetFilterData();
    if (fa.groupIndex == fb.groupIndex && fa.groupIndex != 0) return fa.groupIndex < 0;
    return (fa.maskBits & fb.categoryBits) == 0 || (fa.categoryBits & fb.maskBits) == 0;
}

void AddStillSensorOverlaps(const World& world, std::vector<ContactSample>& out, std::vector<const b2Fixture*>& found) {
    struct Query : b2QueryCallback {
        explicit Query(std::vector<const b2Fixture*>& into) : found(into) {}
        std::vector<const b2Fixture*>& found;
        bool ReportFixture(b2Fixture* fixture) override {
            found.push_back(fixture);
            return true;
        }
    };
    const b2World& box2d = world.Box2D();
    for (const b2Body* body = box2d.GetBodyList(); body; body = body->GetNext()) {
        if (!body->IsEnabled() || body->GetType() == b2_dynamicBody) continue;
        for (const b2Fixture* sensor = body->GetFixtureList(); sensor; sensor = sensor->GetNext()) {
            if (!sensor->IsSensor()) continue;
            const bool sensorHeard = world.Heard(*sensor);
            for (int child = 0; child < sensor->GetShape()->GetChildCount(); ++child) {
                found.clear();
                Query query(found);
                const_cast<b2World&>(box2d).QueryAABB(&query, sensor->GetAABB(child));
                for (const b2Fixture* other : found) {
                    const b2Body* otherBody = other->GetBody();
                    if (otherBody == body || otherBody->GetType() == b2_dynamicBody || !otherBody->IsEnabled())
                        continue;
                    // Two overlapping sensors make no sample here, so a pair is found from its one
                    // sensor and not again from the other side.
                    if (other->IsSensor() || Filtered(*sensor, *other)) continue;
                    if (!sensorHeard && !world.Heard(*other)) continue;
                    bool overlap = false;
                    for (int oc = 0; oc < other->GetShape()->GetChildCount() && !overlap; ++oc) {
                        overlap = b2TestOverlap(sensor->GetShape(), child, other->GetShape(), oc, body->GetTransform(),
                                                otherBody->GetTransform());
                    }
                    if (!overlap) continue;
                    ContactSample sample;
                    sample.a = world.ColliderId(*sensor);
                    sample.b = world.ColliderId(*other);
                    if (sample.a.IsNone() || sample.b.IsNone()) continue;
                    sample.trigger = true;
                    if (sample.b.serial < sample.a.serial) std::swap(sample.a, sample.b);
                    out.push_back(sample);
                }
            }
        }
    }
}

}  // namespace

// Box2D calls this inside the step with the world locked, so it only stores values and ids;
// calling listeners here would let them change bodies mid-step.
void ContactRecorder::BeginContact(b2Contact* contact) {
    ContactSample sample;
    if (Sample(m_world, *contact, sample)) m_began.push_back(sample);
}

void ContactRecorder::TakeInto(std::vector<ContactSample>& out) {
    out.swap(m_began);
    m_began.clear();
}

const ContactListenerList& ListenersOf(const Collider2D& collider) {
    static const ContactListenerList kNone;
    if (!collider.m_state) return kNone;
    ContactListenerList& list = collider.m_state->listeners;
    if (list.built && list.epoch == GameObject::ComponentsEpoch()) return list;
    const Rigidbody2D* owner = collider.AttachedRigidbody();
    const GameObject& object = collider.Object();
    // Null when the body is on the collider's own object, whose listeners would otherwise be
    // listed, and called, twice.
    const GameObject* bodyObject = owner && &owner->Object() != &object ? &owner->Object() : nullptr;
    list.entries.clear();
    list.anyStays = false;
    auto gather = [&](const GameObject& o) {
        for (const auto& component : o.Components()) {
            if (const auto* listener = dynamic_cast<const ContactListener2D*>(component.get())) {
                const bool stays = listener->WantsStays();
                list.entries.push_back({component->Id(), stays});
                list.anyStays = list.anyStays || stays;
            }
        }
    };
    gather(object);
    if (bodyObject) gather(*bodyObject);
    // Until the collider is placed, its body may still change without a rebuild telling us.
    list.built = collider.m_state->applied;
    list.epoch = GameObject::ComponentsEpoch();
    return list;
}

void ContactEvents::Collect(World& world, std::vector<ContactSample>& began) {
    std::vector<ContactSample>& now = m_now;
    now.clear();
    // Only the contacts of colliders someone listens to; a pair heard on both sides comes
    // twice and is made one below.
    for (const b2Fixture* heard : world.HeardFixtures()) {
        for (const b2ContactEdge* e = heard->GetBody()->GetContactList(); e; e = e->next) {
            const b2Contact* c = e->contact;
            // The contact list belongs to the whole body, so contacts of its other fixtures are
            // skipped here; those fixtures that are heard get their own turn.
            if (c->GetFixtureA() != heard && c->GetFixtureB() != heard) continue;
            if (!c->IsTouching() || !c->IsEnabled()) continue;
            ContactSample sample;
            if (Sample(world, *c, sample)) now.push_back(sample);
        }
    }
    AddStillSensorOverlaps(world, now, m_found);
    // unique removes only adjacent duplicates, so the sort comes first; the merge below needs the
    // same order.
    std::sort(now.begin(), now.end(), Less);
    now.erase(std::unique(now.begin(), now.end(), Same), now.end());
    // The first touch of a pair is described as it was before the solver pushed the two apart.
    std::stable_sort(began.begin(), began.end(), Less);
    // began only supplies values: stable sorting and lower_bound pick the earliest recording of
    // the pair, and a pair without one, such as a still sensor overlap, uses its current sample. A
    // recording whose pair is not in now makes no enter.
    auto firstTouch = [&](const ContactSample& s) -> const ContactSample& {
        auto it = std::lower_bound(began.begin(), began.end(), s, Less);
        return it != began.end() && Same(*it, s) ? *it : s;
    };
    auto wantsStays = [&](const ContactSample& s) {
        const Collider2D* a = Ref<Collider2D>(s.a).Get();
        const Collider2D* b = Ref<Collider2D>(s.b).Get();
        return a && b && (ListenersOf(*a).anyStays || ListenersOf(*b).anyStays);
    };

    m_events.clear();
    m_enters.clear();
    m_stays.clear();
    std::size_t i = 0, j = 0;
    // Walks both sorted lists at once. With m_touching {P, Q} and now {Q, R}, P is only in the old
    // list and exits, Q is in both and may stay, and R is only in the new one and enters.
    while (i < m_touching.size() || j < now.size()) {
        if (j == now.size() || (i < m_touching.size() && Less(m_touching[i], now[j]))) {
            ContactSample gone = m_touching[i++];
            gone.point = {};
            gone.normal = {};
            Collider2D* a = Ref<Collider2D>(gone.a).Get();
            Collider2D* b = Ref<Collider2D>(gone.b).Get();
            // The stored velocity dates from when the pair was last seen touching, so it is taken
            // afresh from the bodies; a static collider counts as still.
            gone.relativeVelocity = a && b ? VelocityOf(*b) - VelocityOf(*a) : Vec2{};
            m_events.push_back({ContactPhase::Exit, gone});
        } else if (i == m_touching.size() || Less(now[j], m_touching[i])) {
            m_enters.push_back({ContactPhase::Enter, firstTouch(now[j++])});
        } else {
            if (wantsStays(now[j])) m_stays.push_back({ContactPhase::Stay, now[j]});
            ++j;
            ++i;
        }
    }
    m_touching.swap(now);
    // Exits were pushed straight into m_events, so the final order is exits, enters, stays: a
    // listener hears what ended before what began.
    m_events.insert(m_events.end(), m_enters.begin(), m_enters.end());
    m_events.insert(m_events.end(), m_stays.begin(), m_stays.end());
}

namespace {

// Calls the listeners of one side: components on the collider's object, then on its body's.
void Notify(bool trigger, ContactPhase phase, const ContactSample& s, const Collider2D& self, const Collider2D& other,
            bool selfIsA, std::vector<ComponentId>& listeners) {
    // A copy: a handler may add or remove components, which builds the list again.
    listeners.clear();
    for (const ContactListenerList::Entry& e : ListenersOf(self).entries) {
        if (phase != ContactPhase::Stay || e.stays) listeners.push_back(e.id);
    }
    if (listeners.empty()) return;

    Collision2D collision;
    collision.collider = &self;
    collision.otherCollider = &other;
    collision.otherRigidbody = other.AttachedRigidbody();
    collision.relativeVelocity = selfIsA ? s.relativeVelocity : s.relativeVelocity * -1.0f;
    collision.point = s.point;
    // The stored normal runs from a to b, but a receiver expects it pointing toward itself: for
    // (1, 0), a hears (-1, 0) and b hears (1, 0).
    collision.normal = selfIsA ? s.normal * -1.0f : s.normal;
    const ComponentId otherId = other.Id();

    for (ComponentId id : listeners) {
        // A handler may disable its neighbours; destroys wait for the end of the frame.
        Component* component = Ref<Component>(id).Get();
        Collider2D* otherNow = Ref<Collider2D>(otherId).Get();
        // Without the other collider no later listener can be told anything, so this returns; an
        // unusable listener below is only skipped.
        if (!otherNow) return;
        if (!component || !component->IsActiveAndEnabled()) continue;
        // Not tested for null, since ListenersOf lists only components that passed this same cast.
        auto* listener = dynamic_cast<ContactListener2D*>(component);
        switch (phase) {
            case ContactPhase::Exit:
                trigger ? listener->OnTriggerExit2D(*otherNow) : listener->OnCollisionExit2D(collision);
                break;
            case ContactPhase::Enter:
                trigger ? listener->OnTriggerEnter2D(*otherNow) : listener->OnCollisionEnter2D(collision);
                break;
            case ContactPhase::Stay:
                trigger ? listener->OnTriggerStay2D(*otherNow) : listener->OnCollisionStay2D(collision);
                break;
        }
    }
}

}  // namespace

void ContactEvents::Deliver() {
    m_delivering.swap(m_events);
    m_events.clear();
    for (const Event& e : m_delivering) {
        // Colliders are looked up again for the second side, because handlers of the first may
        // have disabled or removed one.
        for (int side = 0; side < 2; ++side) {
            Collider2D* a = Ref<Collider2D>(e.sample.a).Get();
            Collider2D* b = Ref<Collider2D>(e.sample.b).Get();
            if (!a || !b) break;
            // Exits go through for disabled colliders, as disabling is itself a reason for an
            // exit.
            if (e.phase != ContactPhase::Exit && (!a->IsActiveAndEnabled() || !b->IsActiveAndEnabled())) break;
            if (side == 0) {
                Notify(e.sample.trigger, e.phase, e.sample, *a, *b, true, m_calling);
            } else {
                Notify(e.sample.trigger, e.phase, e.sample, *b, *a, false, m_calling);
            }
        }
    }
    m_delivering.clear();
}

}  // namespace Engine::detail
