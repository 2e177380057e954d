#pragma once
// The Box2D world of one runtime and the bookkeeping that ties it to scene components (see
// physics_world2d.h for what a step does). Internal to the physics bridge.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <box2d/box2d.h>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/object_id.h"
#include "engine/physics/detail/contact_events.h"
#include "engine/physics/ray.h"
#include "engine/physics/raycast_hit2d.h"
#include "engine/ref.h"

namespace Engine {
class Collider2D;
class GameObject;
class Rigidbody2D;
class Runtime;
}  // namespace Engine

namespace Engine::detail {

class World {
public:
    /// The current runtime's world, made (with its fixed-step hook) when it has none. Counts a user.
    static World& Acquire();
    /// The current runtime's world, or nullptr.
    [[nodiscard]] static World* Current();
    /// Drops a user; the last one takes the world away (after the step, when inside one).
    void Release();

    explicit World(Runtime& runtime);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The runtime this world belongs to.
    [[nodiscard]] Runtime& Owner() const { return m_runtime; }
    [[nodiscard]] b2World& Box2D() { return *m_world; }
    [[nodiscard]] const b2World& Box2D() const { return *m_world; }
    /// A static body without fixtures at the origin, for joints that hold a body in place.
    [[nodiscard]] b2Body& Ground() { return *m_ground; }

    void Add(Rigidbody2D& body);
    void Remove(Rigidbody2D& body);
    /// Registers a collider; returns the handle its fixtures carry as user data.
    std::uintptr_t Add(Collider2D& collider);
    void Remove(Collider2D& collider);

    /// The Rigidbody2D on this object, or nullptr.
    [[nodiscard]] Rigidbody2D* BodyOn(const GameObject& object) const;
    /// The nearest Rigidbody2D on this object or above it, or nullptr.
    [[nodiscard]] Rigidbody2D* OwnerOf(const GameObject& object) const;
    /// The collider a fixture belongs to (none for a fixture that is not ours).
    [[nodiscard]] ComponentId ColliderId(const b2Fixture& fixture) const;
    /// The same collider itself, or nullptr.
    [[nodiscard]] Collider2D* ColliderOf(const b2Fixture& fixture) const {
        const std::uintptr_t slot = const_cast<b2Fixture&>(fixture).GetUserData().pointer;
        return slot < m_slots.size() ? m_slots[slot].collider : nullptr;
    }
    /// Whether the collider of this fixture has contact listeners (false for a fixture not ours).
    [[nodiscard]] bool Heard(const b2Fixture& fixture) const {
        const std::uintptr_t slot = const_cast<b2Fixture&>(fixture).GetUserData().pointer;
        if (slot >= m_slots.size() || !m_slots[slot].collider) return false;
        const Slot& s = m_slots[slot];
        if (s.heardEpoch != GameObject::ComponentsEpoch()) LookUpListeners(s);
        return s.heard;
    }
    /// A collider changed body: whether it is heard is asked again.
    void ForgetListeners(std::uintptr_t slot) {
        if (slot < m_slots.size()) m_slots[slot].heardEpoch = ~std::uint64_t{0};
        m_heardDirty = true;
    }
    /// The fixtures of the colliders that have contact listeners, in creation order.
    [[nodiscard]] const std::vector<const b2Fixture*>& HeardFixtures();
    /// Grows whenever a body joins or leaves, so that colliders know to look for their owner again.
    [[nodiscard]] unsigned BodiesVersion() const { return m_bodiesVersion; }
    /// Colliders below a new body move onto it.
    void AdoptColliders(Rigidbody2D& body);
    /// A body is going: its colliders let go of it. Returns them, to be rebuilt once it is gone.
    std::vector<Collider2D*> OrphanColliders(Rigidbody2D& body);

    /// A collider's or body's field was written, or one was enabled: the next step looks at
    /// every collider and body again. Steps after which nothing was written, moved or enabled
    /// look only at the bodies Box2D keeps awake.
    void MarkChanged() { m_changed = true; }

    /// Box2D finds new pairs at the start of the next step (see FixedStep).
    void RequestNewContacts() { m_wantNewContacts = true; }
    void SetGravity(Vec2 gravity);
    /// Wakes the dynamic bodies overlapping this body's fixtures.
    void WakeAround(b2Body& body);

    /// Queries see every collider as its fields and object are now.
    [[nodiscard]] std::optional<RaycastHit2D> RayIntersection(const Ray& ray, float maxDistance, int layerMask);
    [[nodiscard]] std::vector<Ref<Collider2D>> OverlapPoint(Vec2 point, int layerMask);

private:
    void FixedStep();
    /// Nothing was written, moved, enabled or re-layered since the last step's bookkeeping.
    [[nodiscard]] bool Quiet() const;
    void PrepareBodies(bool quiet, float seconds);
    void FinishBodies(bool quiet);
    void RefreshColliders();
    [[nodiscard]] static bool InMask(int layer, int layerMask);
    [[nodiscard]] bool ContainsNow(const Collider2D& collider, Vec2 point) const;

    Runtime& m_runtime;
    int m_hookId = 0;
    int m_users = 0;
    bool m_stepping = false;
    bool m_wantNewContacts = false;

    ContactRecorder m_recorder;  // outlives m_world, which calls it while bodies go
    std::unique_ptr<b2World> m_world;
    b2Body* m_ground = nullptr;  // freed with m_world

    // Creation order, so that every walk over them is the same from run to run.
    std::vector<Rigidbody2D*> m_bodies;
    std::vector<Collider2D*> m_colliders;
    // What the last step's bookkeeping saw, for Quiet.
    bool m_changed = true;
    std::uint64_t m_quietStamp = 0;
    std::uint64_t m_quietComponents = 0;
    std::uint64_t m_quietLayers = 0;
    unsigned m_quietPhysicsLayers = 0;
    std::vector<char> m_awakeBefore;  // per body, in a quiet step; kept to spare an allocation
    bool m_anyAwake = false;          // any of them
    std::map<std::uint64_t, Rigidbody2D*> m_bodyByObject;  // by object serial
    struct Slot {
        ComponentId id;
        Collider2D* collider = nullptr;  // cleared when the collider leaves
        // Whether it has listeners, as of this components epoch.
        mutable std::uint64_t heardEpoch = ~std::uint64_t{0};
        mutable bool heard = false;
    };
    static void LookUpListeners(const Slot& slot);
    std::vector<Slot> m_slots{Slot{}};  // fixture handle -> collider; 0 is none
    unsigned m_bodiesVersion = 0;
    std::vector<const b2Fixture*> m_heardFixtures;
    std::uint64_t m_heardEpoch = ~std::uint64_t{0};
    bool m_heardDirty = true;
    std::vector<std::uintptr_t> m_freeSlots;
    ContactEvents m_events;
    std::vector<ContactSample> m_began;
};

}  // namespace Engine::detail
