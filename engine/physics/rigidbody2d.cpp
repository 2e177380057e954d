/*
 * Keeps a Box2D body and its scene object in step, with BodyState holding the values and pose last
 * agreed between them. OnCreate builds the body switched off, OnEnable and OnDisable toggle it,
 * and OnDestroy takes it apart. Setters write a field, mark the world changed and let
 * ApplyAuthored pass on whatever differs from BodyState. Before a step PrepareStep carries
 * authored changes and object moves into the body; after it FinishStep writes a dynamic body's new
 * pose to the object. A second Rigidbody2D on one object stays inert, with no body.
 */
#include "engine/physics/rigidbody2d.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/detail/body_state.h"
#include "engine/physics/detail/world.h"

namespace Engine {

using detail::BodyState;
using detail::kDegreesToRadians;
using detail::kRadiansToDegrees;
using detail::Pose2D;

namespace {

// A kinematic body follows its object by velocity while Box2D can cover the way in one step
// (it clamps a step to 2 m and a quarter turn); a longer jump is a teleport.
constexpr float kLongestFollow = 0.75f * b2_maxTranslation;
// With those Box2D limits, following covers up to 1.5 m and 67.5 degrees in one step.
constexpr float kWidestFollowTurn = 0.75f * b2_maxRotation;

// Dynamic and any value outside the enum both reach the last return.
b2BodyType ToBox2D(BodyType2D type) {
    switch (type) {
        case BodyType2D::Kinematic: return b2_kinematicBody;
        case BodyType2D::Static: return b2_staticBody;
        case BodyType2D::Dynamic: break;
    }
    return b2_dynamicBody;
}

// An enum variable can hold a number that names none of its values, so the type is checked like
// the other authored fields.
bool IsValidType(BodyType2D type) {
    return type == BodyType2D::Dynamic || type == BodyType2D::Kinematic || type == BodyType2D::Static;
}

// Puts a bad authored value back to the last good one, saying so.
void Keep(float& field, float good, bool ok, const char* name, const GameObject& object) {
    if (ok) return;
    char line[160];
    std::snprintf(line, sizeof line, "Rigidbody2D: %s %g refused; keeping %g", name, static_cast<double>(field),
                  static_cast<double>(good));
    // Logged before the field is overwritten; the line was formatted from the refused value.
    Log::Write(line, object.Id());
    field = good;
}

// A b2Transform stores its rotation as sine and cosine, so those are compared rather than an
// angle.
bool SameTransform(const b2Transform& a, const b2Transform& b) {
    return detail::SameBits(a.p.x, b.p.x) && detail::SameBits(a.p.y, b.p.y) && detail::SameBits(a.q.s, b.q.s) &&
           detail::SameBits(a.q.c, b.q.c);
}

}  // namespace

Rigidbody2D::Rigidbody2D() = default;
Rigidbody2D::~Rigidbody2D() = default;

void Rigidbody2D::OnCreate() {
    m_state = std::make_unique<BodyState>();
    BodyState& s = *m_state;
    detail::World& world = detail::World::Acquire();
    // Set before the duplicate check because Touch and OnDestroy reach the world through it, even
    // for an inert component.
    s.world = &world;
    // On this path `body` stays empty, and the methods that test it then do nothing.
    if (world.BodyOn(Object())) {
        s.inert = true;
        Log::Write("Rigidbody2D: this object already has one; the second does nothing", Object().Id());
        return;
    }
    // Nothing has been accepted yet, so the starting values of the new BodyState serve as the last
    // good ones.
    Keep(mass, s.mass, std::isfinite(mass) && mass > 0.0f, "mass", Object());
    Keep(gravityScale, s.gravityScale, std::isfinite(gravityScale), "gravityScale", Object());
    Keep(linearDamping, s.linearDamping, std::isfinite(linearDamping) && linearDamping >= 0.0f, "linearDamping",
         Object());
    Keep(angularDamping, s.angularDamping, std::isfinite(angularDamping) && angularDamping >= 0.0f, "angularDamping",
         Object());
    if (!IsValidType(bodyType)) bodyType = BodyType2D::Dynamic;

    Pose2D pose = detail::PoseOf(Object());
    if (!detail::IsFinite(pose)) {
        Log::Write("Rigidbody2D: the object's pose is not finite; the body starts at the origin", Object().Id());
        pose = {};
    }
    b2BodyDef def;
    def.type = ToBox2D(bodyType);
    def.position.Set(pose.x, pose.y);
    def.angle = pose.degrees * kDegreesToRadians;
    def.linearDamping = linearDamping;
    def.angularDamping = angularDamping;
    def.gravityScale = gravityScale;
    def.fixedRotation = freezeRotation;
    def.enabled = false;  // OnEnable turns it on
    s.body = detail::BodyHandle(world.Box2D().CreateBody(&def));
    s.type = bodyType;
    s.mass = mass;
    s.gravityScale = gravityScale;
    s.linearDamping = linearDamping;
    s.angularDamping = angularDamping;
    s.freezeRotation = freezeRotation;
    s.freezeX = freezePositionX;
    s.freezeY = freezePositionY;
    // The object's own pose is recorded, not the origin that may have replaced it above, because
    // later checks compare against what the object reports.
    s.written = detail::PoseOf(Object());
    s.writtenKept = false;
    s.writtenAt = GameObject::StampNow();
    // FinishStep writes to the object only once the body has left this transform.
    s.bodyWritten = s.body->GetTransform();

    world.Add(*this);
    // Colliders join before ApplyMass, which works from the fixtures on the body.
    world.AdoptColliders(*this);
    ApplyMass();
    RebuildFreezeJoint();
}

void Rigidbody2D::OnEnable() {
    Touch();
    if (!m_state || !m_state->body) return;
    BodyState& s = *m_state;
    s.body->SetEnabled(true);
    // The object may have moved while the body was off.
    Pose2D pose = detail::PoseOf(Object());
    // Skipped when the pose is unchanged, so switching off and on in place does not rebuild the
    // freeze joint.
    if (detail::IsFinite(pose) && !detail::SameBits(pose, s.Written())) Teleport(pose.x, pose.y, pose.degrees);
}

// The body is kept, with its fixtures; PrepareStep and FinishStep pass over it until it is enabled
// again.
void Rigidbody2D::OnDisable() {
    Touch();
    if (m_state && m_state->body) m_state->body->SetEnabled(false);
}

void Rigidbody2D::OnDestroy() {
    if (!m_state) return;
    BodyState& s = *m_state;
    // Taken out of the state now, since Release is called after `m_state` is gone.
    detail::World& world = *s.world;
    if (!s.inert) {
        world.Remove(*this);
        std::vector<Collider2D*> orphans = world.OrphanColliders(*this);
        // The joint goes before the body: Box2D destroys a body's joints along with it, which
        // would leave this handle pointing at a dead joint.
        s.freezeJoint.Reset();
        s.body.Reset();
        // Colliders that stay find the next body up, or stand alone.
        for (Collider2D* c : orphans) {
            // Colliders on an object that is itself being destroyed are about to go too, so they
            // look for no new body.
            if (!c->Object().IsDestroying()) c->Refresh(true);
        }
    }
    m_state.reset();
    // Balances the Acquire in OnCreate, which an inert component made as well.
    world.Release();
}

// ---- authored values --------------------------------------------------------------------

void Rigidbody2D::ApplyAuthored() {
    // Without a body the fields simply wait for OnCreate to read them. Otherwise each is checked,
    // compared with the copy in BodyState and handed to Box2D only if it differs. Mass and joint
    // work is gathered in two flags, so several changes at once cost one rebuild of each.
    if (!m_state || !m_state->body) return;
    BodyState& s = *m_state;
    b2Body& b = *s.body;
    Keep(mass, s.mass, std::isfinite(mass) && mass > 0.0f, "mass", Object());
    Keep(gravityScale, s.gravityScale, std::isfinite(gravityScale), "gravityScale", Object());
    Keep(linearDamping, s.linearDamping, std::isfinite(linearDamping) && linearDamping >= 0.0f, "linearDamping",
         Object());
    Keep(angularDamping, s.angularDamping, std::isfinite(angularDamping) && angularDamping >= 0.0f, "angularDamping",
         Object());
    if (!IsValidType(bodyType)) bodyType = s.type;

    bool massChanged = false;
    bool jointChanged = false;
    if (bodyType != s.type) {
        const bool becomesDynamic = bodyType == BodyType2D::Dynamic;
        s.type = bodyType;
        b.SetType(ToBox2D(bodyType));
        // Box2D dropped the body's contacts; have the pairs that still touch found again
        // before the next step's collisions, so that none of them reports an exit.
        s.world->RequestNewContacts();
        // Start from wherever the object is now, even if it moved since the last step.
        if (becomesDynamic) {
            s.written = detail::UnknownPose();
            s.writtenKept = false;
            s.writtenAt = 0;
        }
        // Stops FinishStep from snapping the body to a target set under the old type.
        s.following = false;
        // SetType makes Box2D recompute the mass from the fixtures, so `mass` has to be put back;
        // the freeze joint exists only for dynamic bodies.
        massChanged = jointChanged = true;
    }
    if (gravityScale != s.gravityScale) {
        s.gravityScale = gravityScale;
        b.SetGravityScale(gravityScale);
        // A sleeping body is not moved by gravity, so it would not notice the new scale. Damping
        // only slows a moving body and needs no wake.
        b.SetAwake(true);
    }
    if (linearDamping != s.linearDamping) b.SetLinearDamping(s.linearDamping = linearDamping);
    if (angularDamping != s.angularDamping) b.SetAngularDamping(s.angularDamping = angularDamping);
    if (freezeRotation != s.freezeRotation) {
        s.freezeRotation = freezeRotation;
        b.SetFixedRotation(freezeRotation);
        // SetFixedRotation also resets the mass data to the fixtures' own.
        massChanged = true;
    }
    if (mass != s.mass) {
        s.mass = mass;
        massChanged = true;
    }
    // The copies are not updated here; RebuildFreezeJoint stores them.
    if (freezePositionX != s.freezeX || freezePositionY != s.freezeY) jointChanged = true;
    if (massChanged) ApplyMass();
    if (jointChanged) RebuildFreezeJoint();
}

// Reads `m_state` without a test; PrepareStep has checked it before calling.
bool Rigidbody2D::AuthoredUnchanged() const {
    const BodyState& s = *m_state;
    using detail::SameBits;
    return bodyType == s.type && SameBits(mass, s.mass) && SameBits(gravityScale, s.gravityScale) &&
           SameBits(linearDamping, s.linearDamping) && SameBits(angularDamping, s.angularDamping) &&
           freezeRotation == s.freezeRotation && freezePositionX == s.freezeX && freezePositionY == s.freezeY;
}

void Rigidbody2D::ApplyMass() {
    if (!m_state || !m_state->body) return;
    b2Body& b = *m_state->body;
    // Box2D gives the other types no mass. ApplyAuthored comes back here when the body turns
    // dynamic.
    if (b.GetType() != b2_dynamicBody) return;
    // Box2D's mass from the solid fixtures (density 1 each) gives the centre and the spread of
    // the inertia; the body then weighs `mass` however large its colliders are.
    b.ResetMassData();
    b2MassData data;
    b.GetMassData(&data);
    if (data.mass > 0.0f) {
        // For a given shape inertia grows in proportion to mass. A centred box of 2 m by 1 m has
        // mass 2 and inertia 0.83 at density 1; with `mass` 6 the factor is 3 and the inertia 2.5.
        data.I *= mass / data.mass;
    } else {
        // With no solid fixture the weight sits at the body's origin, and zero inertia means
        // torques do not turn it.
        data.center.SetZero();
        data.I = 0.0f;
    }
    // Replaced only after the scaling above, which divides by the fixtures' mass.
    data.mass = mass;
    // Box2D asserts a positive inertia about the centre; a body too thin for that does not turn.
    if (data.I > 0.0f && !(data.I - data.mass * b2Dot(data.center, data.center) > 1e-6f * data.I)) data.I = 0.0f;
    // `I` is taken about the body's origin, which is why the test above subtracts mass times
    // squared distance to the centre. With rotation fixed, Box2D ignores the inertia given here.
    b.SetMassData(&data);
}

void Rigidbody2D::RebuildFreezeJoint() {
    if (!m_state || !m_state->body) return;
    BodyState& s = *m_state;
    s.freezeJoint.Reset();
    // Stored even when no joint is made; otherwise AuthoredUnchanged would stay false and every
    // step would run ApplyAuthored again.
    s.freezeX = freezePositionX;
    s.freezeY = freezePositionY;
    if (s.type != BodyType2D::Dynamic || (!s.freezeX && !s.freezeY)) return;
    // A joint to the world holds the object's origin: a pin for both axes, a slot for one.
    b2Body& ground = s.world->Ground();
    b2Body* body = s.body.Get();
    // The anchor is where the body is now, so each rebuild freezes it at its current place.
    const b2Vec2 anchor = body->GetPosition();
    if (s.freezeX && s.freezeY) {
        b2RevoluteJointDef def;
        def.Initialize(&ground, body, anchor);
        s.freezeJoint = detail::JointHandle(s.world->Box2D().CreateJoint(&def));
    } else {
        b2WheelJointDef def;
        // The axis is the direction left free: freezing x gives the vertical slot (0, 1). It is
        // fixed in the ground body, so the slot does not turn with this body, which may still
        // rotate.
        def.Initialize(&ground, body, anchor, s.freezeX ? b2Vec2(0.0f, 1.0f) : b2Vec2(1.0f, 0.0f));
        def.stiffness = 0.0f;  // no spring: free along the slot
        def.damping = 0.0f;
        s.freezeJoint = detail::JointHandle(s.world->Box2D().CreateJoint(&def));
    }
}

// ---- the step ---------------------------------------------------------------------------

void Rigidbody2D::Teleport(float x, float y, float degrees) {
    // Needs a state with a body. The velocity is left as it was, so a moving body carries on from
    // the new place.
    BodyState& s = *m_state;
    s.body->SetTransform(b2Vec2(x, y), degrees * kDegreesToRadians);
    s.body->SetAwake(true);
    s.written = detail::PoseOf(Object());
    s.writtenKept = false;
    s.writtenAt = GameObject::StampNow();
    s.bodyWritten = s.body->GetTransform();
    // The old joint would drag the body back to its former anchor.
    RebuildFreezeJoint();
}

void Rigidbody2D::PrepareStep(float seconds) {
    if (!m_state || !m_state->body || !m_state->body->IsEnabled()) return;
    // Comes first because it may change `s.type`, which picks the branch below.
    if (!AuthoredUnchanged()) ApplyAuthored();
    BodyState& s = *m_state;
    b2Body& b = *s.body;
    // A body that follows its object by velocity reads the pose every step; the others only
    // when something moved the object since the body last looked.
    if (s.type != BodyType2D::Kinematic && !s.warnedPose && !detail::PoseChangedSince(Object(), s.writtenAt)) return;
    const Pose2D pose = detail::PoseOf(Object());
    if (!detail::IsFinite(pose)) {
        if (!s.warnedPose)
            Log::Write("Rigidbody2D: the object's pose is not finite; the body stays where it was", Object().Id());
        // Also defeats the early return above, so the pose is read every step until it is finite
        // again, while the message is logged once.
        s.warnedPose = true;
        s.following = false;
        return;
    }
    s.warnedPose = false;
    switch (s.type) {
        case BodyType2D::Dynamic:
            // Code (a tween, an undo) moved the object since the body last wrote it.
            if (!detail::SameBits(pose, s.Written())) Teleport(pose.x, pose.y, pose.degrees);
            // Moved forward even if the pose proved equal, so the same change is not examined
            // again next step.
            s.writtenAt = GameObject::StampNow();
            break;
        case BodyType2D::Static:
            if (!detail::SameBits(pose, s.Written())) {
                b.SetTransform(b2Vec2(pose.x, pose.y), pose.degrees * kDegreesToRadians);
                s.written = pose;
                // SetTransform wakes no other body; sleepers resting on the old spot would
                // otherwise hang in the air.
                s.world->WakeAround(b);
            }
            s.writtenAt = GameObject::StampNow();
            break;
        case BodyType2D::Kinematic: {
            s.target.Set(pose.x, pose.y);
            s.targetRadians = pose.degrees * kDegreesToRadians;
            const b2Vec2 way = s.target - b.GetPosition();
            // Takes the short way round: from 350 to 10 degrees the plain difference is -340, the
            // wrapped one 20.
            const float turn = detail::WrapRadians(s.targetRadians - b.GetAngle());
            if (way.x == 0.0f && way.y == 0.0f && turn == 0.0f) {
                // A kinematic body keeps its velocity until told otherwise, so it must be stopped
                // once its object stands still.
                if (b.GetLinearVelocity().LengthSquared() > 0.0f) b.SetLinearVelocity(b2Vec2_zero);
                if (b.GetAngularVelocity() != 0.0f) b.SetAngularVelocity(0.0f);
                s.following = false;
            } else if (way.Length() > kLongestFollow || std::fabs(turn) > kWidestFollowTurn) {
                // Placed without velocity, so bodies along the way are not pushed.
                b.SetTransform(s.target, s.targetRadians);
                b.SetLinearVelocity(b2Vec2_zero);
                b.SetAngularVelocity(0.0f);
                b.SetAwake(true);
                s.following = false;
            } else {
                // The velocity that arrives this step, so that what it meets is pushed.
                b.SetLinearVelocity(b2Vec2(way.x / seconds, way.y / seconds));
                // `seconds` must be above zero. A way of 0.1 m in a step of 0.02 s gives 5 m/s.
                b.SetAngularVelocity(turn / seconds);
                s.following = true;
            }
            break;
        }
    }
}

void Rigidbody2D::FinishStep() {
    if (!m_state || !m_state->body || !m_state->body->IsEnabled()) return;
    BodyState& s = *m_state;
    b2Body& b = *s.body;
    if (s.type == BodyType2D::Kinematic) {
        // Land exactly on the object's pose: rounding must not leave a crawl that keeps it awake.
        if (s.following) b.SetTransform(s.target, s.targetRadians);
        s.following = false;
        return;
    }
    // A body that did not move leaves its object unwritten.
    if (s.type != BodyType2D::Dynamic || SameTransform(b.GetTransform(), s.bodyWritten)) return;
    const b2Vec2 p = b.GetPosition();
    GameObject& object = Object();
    // The simulation knows only x and y, so the object keeps its own z.
    object.SetPosition({p.x, p.y, object.Position().z});
    object.SetRotation(Quat::FromZDegrees(b.GetAngle() * kRadiansToDegrees));
    // Read back as PoseOf reads it; its angle is worked out only if a later step asks.
    s.keptPosition = object.Position();
    s.keptRotation = object.Rotation();
    s.writtenKept = true;
    // Stamped after the writes above, so the next PrepareStep does not take them for a move made
    // by other code.
    s.writtenAt = GameObject::StampNow();
    s.bodyWritten = b.GetTransform();
}

// ---- operations -------------------------------------------------------------------------

void Rigidbody2D::Touch() {
    // Before OnCreate there is no world to tell, and none needs telling: the fields are read when
    // the body is made.
    if (m_state) m_state->world->MarkChanged();
}

void Rigidbody2D::SetDef(const BodyDef& def) {
    // Assigning through the base replaces the authored fields and leaves `m_state` alone. Nothing
    // is checked yet, so Def() can return a bad value until ApplyAuthored runs.
    static_cast<BodyDef&>(*this) = def;
    Touch();
}

void Rigidbody2D::SetBodyType(BodyType2D type) {
    bodyType = type;
    Touch();
    ApplyAuthored();
}

// Passing false makes a static body dynamic too.
void Rigidbody2D::SetKinematic(bool kinematic) { SetBodyType(kinematic ? BodyType2D::Kinematic : BodyType2D::Dynamic); }

Vec2 Rigidbody2D::Velocity() const {
    if (!m_state || !m_state->body) return {};
    b2Vec2 v = m_state->body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 metresPerSecond) {
    if (!detail::IsFinite(metresPerSecond)) {
        Log::Write("Rigidbody2D: a velocity that is not finite was refused", Object().Id());
        return;
    }
    // Brings in a pending SetDef first: Box2D ignores a velocity given to a static body, so a
    // change away from static must already have happened.
    ApplyAuthored();
    if (m_state && m_state->body) m_state->body->SetLinearVelocity(b2Vec2(metresPerSecond.x, metresPerSecond.y));
}

float Rigidbody2D::AngularVelocity() const {
    if (!m_state || !m_state->body) return 0.0f;
    return m_state->body->GetAngularVelocity() * kRadiansToDegrees;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond)) {
        Log::Write("Rigidbody2D: an angular velocity that is not finite was refused", Object().Id());
        return;
    }
    // Done first because SetFixedRotation zeroes the spin; a pending change to `freezeRotation`
    // applied afterwards would wipe out the new value.
    ApplyAuthored();
    if (m_state && m_state->body) m_state->body->SetAngularVelocity(degreesPerSecond * kDegreesToRadians);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    freezeRotation = freeze;
    Touch();
    ApplyAuthored();
}

// Repeating the current flags changes nothing, so the anchor stays where it was first set.
void Rigidbody2D::SetFreezePosition(bool x, bool y) {
    freezePositionX = x;
    freezePositionY = y;
    Touch();
    ApplyAuthored();
}

// Zero, negative and non-finite masses are turned back by Keep, in ApplyAuthored or, before the
// body exists, in OnCreate.
void Rigidbody2D::SetMass(float kilograms) {
    mass = kilograms;
    Touch();
    ApplyAuthored();
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale = scale;
    Touch();
    ApplyAuthored();
}

void Rigidbody2D::SetLinearDamping(float perSecond) {
    linearDamping = perSecond;
    Touch();
    ApplyAuthored();
}

void Rigidbody2D::SetAngularDamping(float perSecond) {
    angularDamping = perSecond;
    Touch();
    ApplyAuthored();
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (!detail::IsFinite(force)) {
        Log::Write("Rigidbody2D: a force that is not finite was refused", Object().Id());
        return;
    }
    // A pending switch to dynamic or a new mass has to count for this push.
    ApplyAuthored();
    if (!m_state || !m_state->body) return;
    const b2Vec2 f(force.x, force.y);
    // On a body of 2 kg, an impulse of 4 adds 2 m/s at once, while a force of 4 over a step of
    // 0.02 s adds 0.04 m/s.
    if (mode == ForceMode2D::Impulse) {
        m_state->body->ApplyLinearImpulseToCenter(f, true);
    } else {
        m_state->body->ApplyForceToCenter(f, true);
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!std::isfinite(torque)) {
        Log::Write("Rigidbody2D: a torque that is not finite was refused", Object().Id());
        return;
    }
    // As in AddForce, pending values go in first. A body with fixed rotation or zero inertia is
    // not turned by either mode.
    ApplyAuthored();
    if (!m_state || !m_state->body) return;
    if (mode == ForceMode2D::Impulse) {
        m_state->body->ApplyAngularImpulse(torque, true);
    } else {
        m_state->body->ApplyTorque(torque, true);
    }
}

bool Rigidbody2D::IsAwakeInWorld() const {
    return m_state && m_state->body && m_state->body->IsEnabled() && m_state->body->IsAwake();
}

void Rigidbody2D::WakeUp() {
    ApplyAuthored();
    if (m_state && m_state->body) m_state->body->SetAwake(true);
}

Vec2 Rigidbody2D::Position() const {
    if (!m_state || !m_state->body) {
        Vec3 p = Object().Position();
        return {p.x, p.y};
    }
    // This is the body's origin, not its centre of mass. After code moves the object, it keeps the
    // old place until the next PrepareStep.
    b2Vec2 p = m_state->body->GetPosition();
    return {p.x, p.y};
}

float Rigidbody2D::Rotation() const {
    // A quaternion keeps no count of turns, so this fallback cannot match the running angle a body
    // gives.
    if (!m_state || !m_state->body) return ZDegrees(Object().Rotation());
    return m_state->body->GetAngle() * kRadiansToDegrees;
}

}  // namespace Engine
