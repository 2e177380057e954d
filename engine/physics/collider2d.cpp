/*
 * Keeps one Box2D fixture in step with a collider's fields, layer, scale and place in the object
 * tree. Setters and OnEnable only mark the world changed; Refresh later compares the present
 * values with those recorded in ColliderState, then either calls Rebuild or adjusts filter,
 * materials and static pose in place. The fixture hangs on the owning Rigidbody2D's body, or on a
 * static body of the collider's own when it has no owner. OnCreate makes the state that the rest
 * relies on, and OnDestroy gives it up.
 */
#include "engine/physics/collider2d.h"

#include <cmath>
#include <utility>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics/detail/body_state.h"
#include "engine/physics/detail/shape_buffer.h"
#include "engine/physics/detail/world.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/rigidbody2d.h"

namespace Engine {

using detail::ColliderState;
using detail::Pose2D;

namespace {

// Zero passes. The finite test also matters for infinity, which would pass `>= 0` alone.
bool ValidMaterial(float value) { return std::isfinite(value) && value >= 0.0f; }

}  // namespace

Collider2D::Collider2D() = default;
Collider2D::~Collider2D() = default;

void Collider2D::OnCreate() {
    m_state = std::make_unique<ColliderState>();
    m_state->world = &detail::World::Acquire();
    m_state->slot = m_state->world->Add(*this);
}

void Collider2D::OnEnable() { Touch(); }

void Collider2D::OnDisable() { Detach(); }

void Collider2D::Touch() {
    // Setters may run before OnCreate or after OnDestroy; the field is then stored and there is no
    // world to tell.
    if (m_state) m_state->world->MarkChanged();
}

void Collider2D::SetTrigger(bool trigger) {
    isTrigger = trigger;
    Touch();
}

void Collider2D::SetOffset(Vec2 centre) {
    offset = centre;
    Touch();
}

void Collider2D::SetFriction(float value) {
    friction = value;
    Touch();
}

void Collider2D::SetBounciness(float value) {
    bounciness = value;
    Touch();
}

void BoxCollider2D::SetSize(Vec2 widthHeight) {
    size = widthHeight;
    Touch();
}

void CircleCollider2D::SetRadius(float metres) {
    radius = metres;
    Touch();
}

void PolygonCollider2D::SetPoints(std::vector<Vec2> corners) {
    points = std::move(corners);
    Touch();
}

void Collider2D::OnDestroy() {
    if (!m_state) return;
    // Taken first because m_state, which holds the pointer, is gone by the time Release pairs off
    // the Acquire of OnCreate.
    detail::World& world = *m_state->world;
    Detach();
    world.Remove(*this);
    m_state.reset();
    world.Release();
}

Rigidbody2D* Collider2D::AttachedRigidbody() const {
    if (!m_state) return nullptr;
    // Before the first Refresh no owner is recorded, so an enabled collider looks it up on the
    // spot.
    if (!m_state->applied) return IsActiveAndEnabled() ? m_state->world->OwnerOf(Object()) : nullptr;
    return m_state->owner;
}

bool Collider2D::HasShape() const { return m_state && m_state->fixture; }

void Collider2D::Detach() {
    if (!m_state) return;
    ColliderState& s = *m_state;
    // Kept because s.owner is cleared before ApplyMass, which must run once the fixture is gone
    // from the body.
    Rigidbody2D* owner = s.owner;
    // The fixture goes before its body: Box2D frees fixtures along with their body, which would
    // leave this handle dangling.
    s.fixture.Reset();
    s.staticBody.Reset();
    s.owner = nullptr;
    s.applied = false;
    s.listeners.built = false;
    s.world->ForgetListeners(s.slot);
    if (owner) owner->ApplyMass();
}

void Collider2D::Refresh(bool force) {
    if (!m_state) return;
    if (!IsActiveAndEnabled()) {
        if (m_state->applied) Detach();
        return;
    }
    ColliderState& s = *m_state;
    // Owner and frame are looked for again only when a body came or went or a pose they are
    // made from changed; the shape is listed again only when it changed.
    const bool placed = !force && s.applied && s.bodiesVersion == s.world->BodiesVersion() &&
                        !detail::FrameChangedSince(s.owner ? s.owner->Object() : Object(), Object(), s.placedAt);
    if (!placed || !GeometryUnchanged(s.geometry)) {
        s.scratch.clear();
        // The order is fixed: shape fields, then offset x, offset y and trigger. GeometryUnchanged
        // reads the last three by position.
        AppendGeometry(s.scratch);
        s.scratch.push_back(offset.x);
        s.scratch.push_back(offset.y);
        s.scratch.push_back(isTrigger ? 1.0f : 0.0f);
        Rigidbody2D* owner = s.world->OwnerOf(Object());
        // With no owner the frame is relative to the object itself, so position and angle are zero
        // and only the scale counts: an object at (5, 2) scaled by 2 gives position (0, 0), scale
        // (2, 2). Its world pose goes on the static body instead.
        const detail::ShapeFrame frame = detail::RelativeFrame(owner ? owner->Object() : Object(), Object());
        if (force || !s.applied || owner != s.owner || !detail::SameBits(frame, s.frame) ||
            !detail::SameBits(s.scratch, s.geometry)) {
            // Passed by value, so scratch is copied and keeps its storage for the next refresh.
            Rebuild(owner, frame, s.scratch);
            return;
        }
        // Something was stamped but came out bit-identical, so moving the stamps forward lets the
        // next Refresh skip this search.
        s.placedAt = GameObject::StampNow();
        s.bodiesVersion = s.world->BodiesVersion();
    }
    Rigidbody2D* owner = s.owner;
    if (!s.fixture) return;
    if (Object().Layer() != s.layer || PhysicsLayers::Version() != s.layersVersion) ApplyFilter();
    if (!detail::SameBits(friction, s.friction) || !detail::SameBits(bounciness, s.bounciness)) {
        if (!ValidMaterial(friction) || !ValidMaterial(bounciness)) {
            Log::Write(std::string(TypeName()) +
                           ": friction and bounciness must be finite and >= 0; keeping the last good ones",
                       Object().Id());
            // Putting the old values back in the fields makes the next comparison equal, so a bad
            // value is logged once and not at every step.
            friction = s.friction;
            bounciness = s.bounciness;
        }
        s.friction = friction;
        s.bounciness = bounciness;
        s.fixture->SetFriction(friction);
        s.fixture->SetRestitution(bounciness);
        // Box2D mixes materials when a contact begins; existing contacts mix again.
        for (b2ContactEdge* e = s.fixture->GetBody()->GetContactList(); e; e = e->next) {
            // The list covers the whole body, which may carry other colliders' fixtures, so only
            // contacts of this one are reset.
            if (e->contact->GetFixtureA() == s.fixture.Get() || e->contact->GetFixtureB() == s.fixture.Get()) {
                e->contact->ResetFriction();
                e->contact->ResetRestitution();
            }
        }
    }
    if (!owner && s.staticBody && detail::PoseChangedSince(Object(), s.staticPoseAt)) {
        // Stamped before the finite check, so a bad pose is not read again until the object moves;
        // the body stays at its last good pose meanwhile.
        s.staticPoseAt = GameObject::StampNow();
        const Pose2D pose = detail::PoseOf(Object());
        if (detail::IsFinite(pose) && !detail::SameBits(pose, s.staticPose)) {
            s.staticBody->SetTransform(b2Vec2(pose.x, pose.y), pose.degrees * detail::kDegreesToRadians);
            s.staticPose = pose;
            s.world->WakeAround(*s.staticBody);
        }
    }
}

bool Collider2D::GeometryUnchanged(const std::vector<float>& applied) const {
    // The list ends with offset and trigger, after the shape's own fields.
    const std::size_t n = applied.size();
    // For a shape with two fields of its own, n is 5: offset sits at 2 and 3, trigger at 4, and
    // the first 2 go to SameGeometry. The n >= 3 test comes first to keep the subtractions from
    // wrapping on an empty list.
    return n >= 3 && detail::SameBits(applied[n - 3], offset.x) && detail::SameBits(applied[n - 2], offset.y) &&
           detail::SameBits(applied[n - 1], isTrigger ? 1.0f : 0.0f) && SameGeometry(std::span(applied).first(n - 3));
}

void Collider2D::Rebuild(Rigidbody2D* owner, const detail::ShapeFrame& frame, std::vector<float> geometry) {
    ColliderState& s = *m_state;
    Rigidbody2D* previous = s.owner;
    s.fixture.Reset();
    // Without an owner the static body is kept and reused below.
    if (owner) s.staticBody.Reset();
    s.owner = owner;
    s.listeners.built = false;  // its body's object may have other listeners
    s.world->ForgetListeners(s.slot);
    s.frame = frame;
    s.geometry = std::move(geometry);
    // Set before the shape is tried, so a refused shape is not tried and logged again while its
    // inputs stay the same.
    s.applied = true;
    s.placedAt = s.staticPoseAt = GameObject::StampNow();
    s.bodiesVersion = s.world->BodiesVersion();
    // The old body lost a fixture. If the owner is the same, its mass is worked out once, at the
    // end.
    if (previous && previous != owner) previous->ApplyMass();
    if (!ValidMaterial(friction) || !ValidMaterial(bounciness)) {
        Log::Write(
            std::string(TypeName()) + ": friction and bounciness must be finite and >= 0; keeping the last good ones",
            Object().Id());
        friction = s.friction;
        bounciness = s.bounciness;
    }

    detail::ShapeBuffer shape;
    std::string error;
    b2Body* body = nullptr;
    if (!MakeShape(frame, shape, error)) {
        Log::Write(std::string(TypeName()) + " refused: " + error, Object().Id());
    } else if (owner) {
        body = owner->m_state->body.Get();
    } else {
        const Pose2D pose = detail::PoseOf(Object());
        if (!detail::IsFinite(pose)) {
            Log::Write(std::string(TypeName()) + " refused: its object's pose is not finite", Object().Id());
        } else {
            if (!s.staticBody) {
                b2BodyDef def;
                def.type = b2_staticBody;
                s.staticBody = detail::BodyHandle(s.world->Box2D().CreateBody(&def));
            }
            s.staticBody->SetTransform(b2Vec2(pose.x, pose.y), pose.degrees * detail::kDegreesToRadians);
            s.staticPose = pose;
            body = s.staticBody.Get();
        }
    }
    // Reached when the shape or pose was refused, or the owner holds no Box2D body. The owner's
    // mass is still redone, since the old fixture is gone.
    if (!body) {
        s.staticBody.Reset();
        if (owner) owner->ApplyMass();
        return;
    }

    b2FixtureDef def;
    def.shape = &shape.Get();
    def.density = isTrigger ? 0.0f : 1.0f;  // triggers add no mass; the body scales the rest to its mass
    def.friction = friction;
    def.restitution = bounciness;
    def.isSensor = isTrigger;
    def.userData.pointer = s.slot;
    // CreateFixture clones the shape, so the local buffer may go out of scope afterwards.
    s.fixture = detail::FixtureHandle(body->CreateFixture(&def));
    s.friction = friction;
    s.bounciness = bounciness;
    ApplyFilter();
    if (owner) owner->ApplyMass();
}

void Collider2D::ApplyFilter() {
    ColliderState& s = *m_state;
    const int authored = Object().Layer();
    int layer = authored;
    if (layer < 0 || layer >= static_cast<int>(PhysicsLayers::Names().size())) {
        // Warns once for each bad layer number in a row, though the filter may be applied many
        // times.
        if (s.warnedLayer != authored) {
            Log::Write(std::string(TypeName()) + ": layer " + std::to_string(authored) +
                           " does not exist; colliding as layer 0",
                       Object().Id());
        }
        s.warnedLayer = authored;
        layer = 0;
    }
    b2Filter filter;
    // One bit per layer: layer 3 gives 1 << 3 = 8. Sixteen bits leave room for layers 0 to 15.
    filter.categoryBits = static_cast<std::uint16_t>(1u << layer);
    filter.maskBits = PhysicsLayers::CollisionMask(layer);
    // Group 0 leaves the decision to the category and mask bits.
    filter.groupIndex = 0;
    s.fixture->SetFilterData(filter);  // re-filters its contacts at the next step
    // The authored number is stored, not the fallback 0; otherwise Refresh would see a difference
    // and filter again every time.
    s.layer = authored;
    s.layersVersion = PhysicsLayers::Version();
    s.world->RequestNewContacts();
    // Sleeping bodies would not look at their contacts again.
    b2Body& body = *s.fixture->GetBody();
    if (body.GetType() == b2_staticBody) {
        s.world->WakeAround(body);
    } else {
        body.SetAwake(true);
    }
}

}  // namespace Engine
