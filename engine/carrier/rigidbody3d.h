#pragma once
// A free-flying 3D rigid body (no collisions) that drives its object's world pose. Flung pieces
// ride on one as children, so they fly and spin with it.

#include "engine/carrier/force_mode.h"
#include "engine/component.h"
#include "engine/math.h"

namespace Engine {

/// Each fixed step (unless kinematic): velocities take gravity, the continuous force and torque,
/// then damping and the spin limit; then the pose moves (semi-implicit Euler). The pose is read
/// from the object at every step, so code may move the object between steps.
class Rigidbody3D : public Component {
public:
    /// Kilograms; zero or less: forces and impulses do not move it (gravity still does).
    float mass = 1.0f;
    /// Principal moments of inertia about the body's own axes, kg·m²; zero locks that axis.
    Vec3 inertia{1.0f, 1.0f, 1.0f};
    bool useGravity = true;
    /// Not integrated; moved only by code. Read and set it through IsKinematic/SetKinematic.
    bool isKinematic = false;
    /// Linear damping, per second: each step v *= 1 / (1 + drag·dt).
    float drag = 0.0f;
    /// Angular damping, per second, applied like `drag`.
    float angularDrag = 0.05f;
    /// Longest angular velocity, radians per second; a spin-up saturates here instead of blurring.
    float maxAngularVelocity = 7.0f;

    void OnFixedStep() override;

    [[nodiscard]] bool IsKinematic() const { return isKinematic; }
    /// Kinematic: integration stops and continuous forces are cleared; velocities keep their
    /// values (readable, and used again if it becomes simulated without setting them).
    void SetKinematic(bool kinematic);

    /// Linear velocity, metres per second, world space.
    [[nodiscard]] Vec3 Velocity() const { return m_velocity; }
    void SetVelocity(Vec3 velocity) { m_velocity = velocity; }
    /// Angular velocity, radians per second, world space.
    [[nodiscard]] Vec3 AngularVelocity() const { return m_angularVelocity; }
    void SetAngularVelocity(Vec3 velocity) { m_angularVelocity = velocity; }

    /// World-space force at the centre of mass (newtons, or newton seconds for an impulse).
    /// An impulse changes the velocity at once by J/m; a force is kept and applied every step.
    /// Ignored while kinematic.
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    /// World-space torque (newton metres, or N·m·s for an impulse), through the inverse inertia
    /// as the body is turned now (impulse) or at each step (force). Ignored while kinematic.
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    /// Drops the continuous force and torque; velocities stay.
    void ClearForces();
    /// The continuous force and torque being applied, world space.
    [[nodiscard]] Vec3 Force() const { return m_force; }
    [[nodiscard]] Vec3 Torque() const { return m_torque; }

private:
    [[nodiscard]] float InverseMass() const { return mass > 0.0f ? 1.0f / mass : 0.0f; }
    /// I⁻¹·v with the inertia turned into world space by `rotation`.
    [[nodiscard]] Vec3 ApplyInverseInertia(Quat rotation, Vec3 v) const;

    Vec3 m_velocity;
    Vec3 m_angularVelocity;
    Vec3 m_force;
    Vec3 m_torque;
};

}  // namespace Engine
