#include "engine/carrier/rigidbody3d.h"

#include "engine/carrier/gravity.h"
#include "engine/clock.h"
#include "engine/game_object.h"

namespace Engine {

void Rigidbody3D::SetKinematic(bool kinematic) {
    isKinematic = kinematic;
    // A body frozen for an undo must not spin up again from an old push when it is let go.
    if (kinematic) ClearForces();
}

void Rigidbody3D::AddForce(Vec3 force, ForceMode mode) {
    if (isKinematic) return;
    if (mode == ForceMode::Impulse) {
        m_velocity += force * InverseMass();
    } else {
        m_force += force;
    }
}

void Rigidbody3D::AddTorque(Vec3 torque, ForceMode mode) {
    if (isKinematic) return;
    if (mode == ForceMode::Impulse) {
        m_angularVelocity += ApplyInverseInertia(Object().Rotation(), torque);
    } else {
        m_torque += torque;
    }
}

void Rigidbody3D::ClearForces() {
    m_force = {};
    m_torque = {};
}

Vec3 Rigidbody3D::ApplyInverseInertia(Quat rotation, Vec3 v) const {
    // Into the body frame, divide by the principal moments (0 stays 0: a locked axis), back out.
    return Rotate(rotation, InverseScale(Rotate(Inverse(rotation), v), inertia));
}

void Rigidbody3D::OnFixedStep() {
    if (isKinematic) return;
    const float dt = static_cast<float>(Clock::kFixedStep);
    GameObject& object = Object();
    Vec3 position = object.Position();
    Quat rotation = object.Rotation();

    Vec3 acceleration = m_force * InverseMass();
    if (useGravity) acceleration += kGravity;
    m_velocity += acceleration * dt;
    m_velocity = m_velocity * (1.0f / (1.0f + drag * dt));

    // No gyroscopic term: a carrier spins about one axis and is gone within seconds.
    m_angularVelocity += ApplyInverseInertia(rotation, m_torque) * dt;
    m_angularVelocity = m_angularVelocity * (1.0f / (1.0f + angularDrag * dt));
    const float spin = Length(m_angularVelocity);
    const float maxSpin = maxAngularVelocity > 0.0f ? maxAngularVelocity : 0.0f;
    if (spin > maxSpin) m_angularVelocity = m_angularVelocity * (maxSpin / spin);

    position += m_velocity * dt;
    // dq/dt = ½ (ω, 0) q with ω in world space.
    const Quat w = Quat{m_angularVelocity.x, m_angularVelocity.y, m_angularVelocity.z, 0.0f} * rotation;
    const float h = 0.5f * dt;
    rotation = Normalized({rotation.x + w.x * h, rotation.y + w.y * h, rotation.z + w.z * h, rotation.w + w.w * h});

    object.SetPosition(position);
    object.SetRotation(rotation);
}

}  // namespace Engine
