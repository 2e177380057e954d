#include "engine/physics/detail/world.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/clock.h"
#include "engine/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/detail/body_state.h"
#include "engine/physics/detail/pose2d.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/physics_world2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/runtime.h"

namespace Engine::detail {
namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// One world per runtime that has physics components.
std::vector<std::unique_ptr<World>>& Worlds() {
    static std::vector<std::unique_ptr<World>> worlds;
    return worlds;
}

World* Find(const Runtime* runtime) {
    for (const auto& w : Worlds()) {
        if (&w->Owner() == runtime) return w.get();
    }
    return nullptr;
}

}  // namespace

World& World::Acquire() {
    Runtime* runtime = Runtime::Current();
    World* world = Find(runtime);
    if (!world) {
        Worlds().push_back(std::make_unique<World>(*runtime));
        world = Worlds().back().get();
        // The hook captures the runtime and looks the world up on each call, so a call made after
        // the world is gone finds nothing instead of using a dangling pointer.
        world->m_hookId = runtime->AddFixedStepHook([runtime] {
            if (World* w = Find(runtime)) w->FixedStep();
        });
    }
    ++world->m_users;
    return *world;
}

World* World::Current() { return Find(Runtime::Current()); }

void World::Release() {
    // During a step this only counts down: FixedStep still uses the members, so it finishes the
    // release itself once delivery is over.
    if (--m_users > 0 || m_stepping) return;
    Runtime& runtime = m_runtime;
    int hook = m_hookId;
    std::erase_if(Worlds(), [this](const std::unique_ptr<World>& w) { return w.get() == this; });
    // `this` is gone; only locals from here on. (Inside a step this runs as the very last thing
    // of the hook, which the runtime then drops.)
    runtime.RemoveFixedStepHook(hook);
}

World::World(Runtime& runtime)
    : m_runtime(runtime),
      m_recorder(*this),
      m_world(std::make_unique<b2World>(b2Vec2(Physics2D::Gravity().x, Physics2D::Gravity().y))) {
    m_world->SetContactListener(&m_recorder);
    b2BodyDef ground;
    ground.type = b2_staticBody;
    m_ground = m_world->CreateBody(&ground);
}

World::~World() = default;

// ---- bookkeeping ------------------------------------------------------------------------

void World::Add(Rigidbody2D& body) {
    m_changed = true;
    m_bodies.push_back(&body);
    m_bodyByObject[body.Object().Id().serial] = &body;
    ++m_bodiesVersion;
}

void World::Remove(Rigidbody2D& body) {
    m_changed = true;
    std::erase(m_bodies, &body);
    auto it = m_bodyByObject.find(body.Object().Id().serial);
    if (it != m_bodyByObject.end() && it->second == &body) m_bodyByObject.erase(it);
    ++m_bodiesVersion;
}

std::uintptr_t World::Add(Collider2D& collider) {
    m_changed = true;
    m_colliders.push_back(&collider);
    m_heardDirty = true;
    std::uintptr_t slot;
    if (!m_freeSlots.empty()) {
        slot = m_freeSlots.back();
        m_freeSlots.pop_back();
    } else {
        slot = m_slots.size();
        m_slots.emplace_back();
    }
    m_slots[slot] = Slot{collider.Id(), &collider};
    return slot;
}

void World::Remove(Collider2D& collider) {
    m_changed = true;
    std::erase(m_colliders, &collider);
    m_heardDirty = true;
    std::uintptr_t slot = collider.m_state->slot;
    if (slot != 0 && slot < m_slots.size()) {
        m_slots[slot] = {};
        m_freeSlots.push_back(slot);
    }
}

Rigidbody2D* World::BodyOn(const GameObject& object) const {
    auto it = m_bodyByObject.find(object.Id().serial);
    return it == m_bodyByObject.end() ? nullptr : it->second;
}

Rigidbody2D* World::OwnerOf(const GameObject& object) const {
    for (const GameObject* o = &object; o; o = o->Parent().Get()) {
        if (Rigidbody2D* body = BodyOn(*o)) return body;
    }
    return nullptr;
}

ComponentId World::ColliderId(const b2Fixture& fixture) const {
    // Box2D 2.4 has no const accessor for user data.
    std::uintptr_t slot = const_cast<b2Fixture&>(fixture).GetUserData().pointer;
    return slot < m_slots.size() ? m_slots[slot].id : ComponentId{};
}

const std::vector<const b2Fixture*>& World::HeardFixtures() {
    // The cached list holds raw fixture pointers, so it may be returned only while no collider
    // came, went or changed body and no component changed anywhere. The walk below follows
    // m_colliders, which gives creation order.
    if (!m_heardDirty && m_heardEpoch == GameObject::ComponentsEpoch()) return m_heardFixtures;
    // A fixture comes, goes or changes body only through Rebuild and Detach, which mark this.
    m_heardFixtures.clear();
    for (Collider2D* c : m_colliders) {
        const ColliderState& s = *c->m_state;
        if (s.fixture && Heard(*s.fixture)) m_heardFixtures.push_back(s.fixture.Get());
    }
    m_heardDirty = false;
    m_heardEpoch = GameObject::ComponentsEpoch();
    return m_heardFixtures;
}

void World::LookUpListeners(const Slot& slot) {
    slot.heard = !ListenersOf(*slot.collider).entries.empty();
    // A collider still to be placed may yet change body; ask again next time.
    slot.heardEpoch = slot.collider->m_state->applied ? GameObject::ComponentsEpoch() : ~std::uint64_t{0};
}

// The body has to be registered first, since OwnerOf finds only bodies present in m_bodyByObject.
void World::AdoptColliders(Rigidbody2D& body) {
    for (Collider2D* c : body.Object().GetComponentsInChildren<Collider2D>()) {
        if (c->m_state) c->Refresh(false);
    }
}

// The loop walks m_colliders itself, so Detach must not register or remove a collider. The result
// keeps creation order.
std::vector<Collider2D*> World::OrphanColliders(Rigidbody2D& body) {
    std::vector<Collider2D*> orphans;
    for (Collider2D* c : m_colliders) {
        if (c->m_state->owner == &body) {
            c->Detach();
            orphans.push_back(c);
        }
    }
    return orphans;
}

void World::SetGravity(Vec2 gravity) {
    m_world->SetGravity(b2Vec2(gravity.x, gravity.y));
    // A sleeping body is not integrated, so without waking it would go on resting under the old
    // gravity until something touched it.
    for (b2Body* b = m_world->GetBodyList(); b; b = b->GetNext()) {
        if (b->GetType() == b2_dynamicBody) b->SetAwake(true);
    }
}

void World::WakeAround(b2Body& body) {
    struct Waker : b2QueryCallback {
        bool ReportFixture(b2Fixture* fixture) override {
            if (fixture->GetBody()->GetType() == b2_dynamicBody) fixture->GetBody()->SetAwake(true);
            return true;
        }
    } waker;
    // Box2D keeps the boxes read by GetAABB only for enabled bodies, so the body must be enabled
    // here. Boxes are compared, not exact shapes, so a near neighbour may be woken too.
    for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) m_world->QueryAABB(&waker, f->GetAABB(i));
    }
}

// ---- the step ---------------------------------------------------------------------------

bool World::Quiet() const {
    return !m_changed && GameObject::StampNow() == m_quietStamp &&
           GameObject::ComponentsEpoch() == m_quietComponents && GameObject::LayersEpoch() == m_quietLayers &&
           PhysicsLayers::Version() == m_quietPhysicsLayers;
}

void World::PrepareBodies(bool quiet, float seconds) {
    if (!quiet) {
        for (std::size_t i = 0; i < m_bodies.size(); ++i) m_bodies[i]->PrepareStep(seconds);
        return;
    }
    // Nothing moved an object or wrote a field: only a kinematic body still moving needs its
    // velocity set, and only the awake bodies can be moved by this step.
    m_awakeBefore.resize(m_bodies.size());
    m_anyAwake = false;
    for (std::size_t i = 0; i < m_bodies.size(); ++i) {
        const BodyState* s = m_bodies[i]->m_state.get();
        const bool awake = s && s->body && s->body->IsEnabled() && s->body->IsAwake();
        m_awakeBefore[i] = awake;
        m_anyAwake = m_anyAwake || awake;
        if (awake && s->type == BodyType2D::Kinematic) m_bodies[i]->PrepareStep(seconds);
    }
}

void World::FinishBodies(bool quiet) {
    // With every body asleep Box2D touches none of them: it wakes a body only through a contact
    // with an awake one.
    if (quiet && !m_anyAwake) return;
    for (std::size_t i = 0; i < m_bodies.size(); ++i) {
        if (quiet && !m_awakeBefore[i]) {
            // Asleep before the step: Box2D moved it only if a new contact woke it.
            const BodyState* s = m_bodies[i]->m_state.get();
            if (!s || !s->body || !s->body->IsAwake()) continue;
        }
        m_bodies[i]->FinishStep();
    }
}

void World::FixedStep() {
    m_stepping = true;
    const float seconds = static_cast<float>(Clock::kFixedStep);
    const bool quiet = Quiet();
    m_changed = false;
    // No game code runs before delivery: nothing joins or leaves meanwhile.
    if (!quiet) RefreshColliders();
    PrepareBodies(quiet, seconds);
    if (m_wantNewContacts) {
        // Box2D looks for new pairs at the start of a step only once a fixture was added or a
        // body enabled; proxies touched by a type switch or a re-filter would wait for the end
        // of the step, and their contacts would be missing for one step. Re-enabling the empty
        // ground body raises that flag.
        m_ground->SetEnabled(false);
        m_ground->SetEnabled(true);
        m_wantNewContacts = false;
    }
    m_world->Step(seconds, kVelocityIterations, kPositionIterations);
    FinishBodies(quiet);
    // What the step itself wrote to objects is seen; anything newer is a change.
    m_quietStamp = GameObject::StampNow();
    m_quietComponents = GameObject::ComponentsEpoch();
    m_quietLayers = GameObject::LayersEpoch();
    m_quietPhysicsLayers = PhysicsLayers::Version();
    m_recorder.TakeInto(m_began);
    m_events.Collect(*this, m_began);
    m_events.Deliver();
    m_stepping = false;
    if (m_users == 0) {
        // Every physics component went during delivery (a scene was replaced from a handler).
        ++m_users;
        Release();
    }
}

// ---- queries ----------------------------------------------------------------------------

bool World::InMask(int layer, int layerMask) {
    // A layer out of range is treated as layer 0. With mask 5 (binary 101), layer 2 gives 5 >> 2 =
    // 1 and passes, while layer 1 gives 2, whose low bit is 0, and fails.
    if (layer < 0 || layer >= PhysicsLayers::kMaxLayers) layer = 0;
    return (static_cast<unsigned>(layerMask) >> layer) & 1u;
}

// The shape is stored in the frame of the owning body, or of the collider's own object when it has
// none, so that object's pose places it. At pose (2, 0) turned 90 degrees, the world point (2, 1)
// is tested as (1, 0) in the shape's frame. Callers must have checked that the fixture exists.
bool World::ContainsNow(const Collider2D& collider, Vec2 point) const {
    const ColliderState& s = *collider.m_state;
    const GameObject& frameObject = s.owner ? s.owner->Object() : collider.Object();
    Pose2D pose = PoseOf(frameObject);
    if (!IsFinite(pose)) return false;
    b2Transform xf(b2Vec2(pose.x, pose.y), b2Rot(pose.degrees * kDegreesToRadians));
    return s.fixture->GetShape()->TestPoint(xf, b2Vec2(point.x, point.y));
}

void World::RefreshColliders() {
    // Index loop; a refresh never adds or removes a collider.
    for (std::size_t i = 0; i < m_colliders.size(); ++i) m_colliders[i]->Refresh(false);
}

std::optional<RaycastHit2D> World::RayIntersection(const Ray& ray, float maxDistance, int layerMask) {
    RefreshColliders();
    std::optional<RaycastHit2D> best;
    bool bestIsTrigger = false;
    if (ray.direction.z == 0.0f) return best;  // parallel to every collider's plane
    const float length = Length(ray.direction);
    for (Collider2D* c : m_colliders) {
        const ColliderState& s = *c->m_state;
        if (!s.fixture || !s.fixture->GetBody()->IsEnabled()) continue;
        const bool trigger = s.fixture->IsSensor();
        if (trigger && !Physics2D::QueriesHitTriggers()) continue;
        if (!InMask(c->Object().Layer(), layerMask)) continue;
        const float z = c->Object().Position().z;
        // Each collider is a flat shape in the plane of its object's z. From origin z -10 with
        // direction (0, 0, 2), a collider at z 0 gives t = 5, and t times the direction's length 2
        // gives distance 10.
        const float t = (z - ray.origin.z) / ray.direction.z;
        // Written as a negation so that NaN is rejected along with planes behind the origin; the
        // distance test below does the same.
        if (!(t >= 0.0f)) continue;
        const float distance = t * length;
        if (!(distance <= maxDistance)) continue;
        // At equal distance a solid collider replaces a trigger; otherwise the one created earlier
        // stays.
        if (best && (distance > best->distance || (distance == best->distance && (trigger || !bestIsTrigger))))
            continue;
        const Vec3 point = ray.origin + ray.direction * t;
        if (!ContainsNow(*c, {point.x, point.y})) continue;
        best = RaycastHit2D{Ref<Collider2D>(c), point, distance};
        bestIsTrigger = trigger;
    }
    return best;
}

// Depth plays no part here: every match at this x, y is returned, in creation order.
std::vector<Ref<Collider2D>> World::OverlapPoint(Vec2 point, int layerMask) {
    RefreshColliders();
    std::vector<Ref<Collider2D>> found;
    for (Collider2D* c : m_colliders) {
        const ColliderState& s = *c->m_state;
        if (!s.fixture || !s.fixture->GetBody()->IsEnabled()) continue;
        if (s.fixture->IsSensor() && !Physics2D::QueriesHitTriggers()) continue;
        if (!InMask(c->Object().Layer(), layerMask)) continue;
        if (ContainsNow(*c, point)) found.emplace_back(c);
    }
    return found;
}

}  // namespace Engine::detail
