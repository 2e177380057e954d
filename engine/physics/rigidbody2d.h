#pragma once
// A 2D rigid body. Its colliders are the Collider2D components on its object and below it (down
// to the next Rigidbody2D). World units are metres, y up; angles are degrees about z.

#include <memory>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/physics/body_def.h"

namespace Engine {

namespace detail {
class World;
struct BodyState;
}  // namespace detail

enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component, private BodyDef {
public:
    /// Bodies are made before the colliders of the same template copy, which then attach at once.
    static constexpr int kExecutionOrder = -1000;

    // The authored values are the BodyDef fields, read when the body is made. Changed later
    // through a setter, they take effect at once; through SetDef, at the next operation on this
    // body or the next physics step, whichever comes first. Bad values are logged and replaced by
    // the last good ones.

    /// Takes every authored value of `def` at once.
    void SetDef(const BodyDef& def);
    [[nodiscard]] const BodyDef& Def() const { return *this; }

    Rigidbody2D();
    ~Rigidbody2D() override;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    [[nodiscard]] BodyType2D BodyType() const { return bodyType; }
    /// Switches the body type; contacts that still hold are not reported as ending.
    void SetBodyType(BodyType2D type);
    [[nodiscard]] bool IsKinematic() const { return bodyType == BodyType2D::Kinematic; }
    /// Kinematic (follows its object, pushes dynamic bodies) or dynamic (simulated).
    void SetKinematic(bool kinematic);

    /// Linear velocity, metres per second. For a kinematic body: the velocity the engine gave it
    /// to follow its object during the last step.
    [[nodiscard]] Vec2 Velocity() const;
    /// For a kinematic body this lasts only until the next step, which sets it from the object's motion.
    void SetVelocity(Vec2 metresPerSecond);
    /// Angular velocity, degrees per second, counter-clockwise.
    [[nodiscard]] float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    [[nodiscard]] bool FreezeRotation() const { return freezeRotation; }
    void SetFreezeRotation(bool freeze);
    [[nodiscard]] bool FreezePositionX() const { return freezePositionX; }
    [[nodiscard]] bool FreezePositionY() const { return freezePositionY; }
    /// Freezes world x and/or y where the body is now.
    void SetFreezePosition(bool x, bool y);
    /// Kilograms.
    [[nodiscard]] float Mass() const { return mass; }
    void SetMass(float kilograms);
    [[nodiscard]] float GravityScale() const { return gravityScale; }
    void SetGravityScale(float scale);
    /// Per second.
    [[nodiscard]] float LinearDamping() const { return linearDamping; }
    void SetLinearDamping(float perSecond);
    [[nodiscard]] float AngularDamping() const { return angularDamping; }
    void SetAngularDamping(float perSecond);

    /// Force: newtons, spread over the next step. Impulse: newton-seconds, at once. At the centre
    /// of mass; wakes the body; does nothing to a body that is not dynamic.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    /// Force: newton-metres over the next step. Impulse: newton-metre-seconds, at once.
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    /// Box2D's awake flag: false once the body has come to rest and sleeps, or while it is disabled.
    [[nodiscard]] bool IsAwakeInWorld() const;
    /// Wakes a sleeping body.
    void WakeUp();

    /// World position of the body, metres (the object's position before the body exists).
    [[nodiscard]] Vec2 Position() const;
    /// Angle of the body about z, degrees; not wrapped, so it counts whole turns.
    [[nodiscard]] float Rotation() const;

private:
    friend class detail::World;
    friend class Collider2D;
    /// An authored value was written: the next step looks at every body again.
    void Touch();
    void ApplyAuthored();
    /// Every authored value is the one the body has (so ApplyAuthored would change nothing).
    [[nodiscard]] bool AuthoredUnchanged() const;
    void ApplyMass();
    void RebuildFreezeJoint();
    void PrepareStep(float seconds);
    void FinishStep();
    void Teleport(float x, float y, float degrees);

    std::unique_ptr<detail::BodyState> m_state;
};

}  // namespace Engine
