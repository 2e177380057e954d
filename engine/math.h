#pragma once
// Small vector and quaternion types for poses. Single precision, as the scene data is.

#include <cmath>

// The physics bridge turns poses with these: the same trig bits on every platform.
#include "third_party/libm/bk_math.h"

namespace Engine {

struct Vec2 {
    float x = 0.0f, y = 0.0f;

    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend Vec2 operator*(float s, Vec2 a) { return a * s; }
    friend bool operator==(Vec2, Vec2) = default;
};

inline float Length(Vec2 a) { return std::sqrt(a.x * a.x + a.y * a.y); }

struct Vec3 {
    float x = 0.0f, y = 0.0f, z = 0.0f;

    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend Vec3 operator*(float s, Vec3 a) { return a * s; }
    friend bool operator==(Vec3, Vec3) = default;
    Vec3& operator+=(Vec3 b) { return *this = *this + b; }
    Vec3& operator-=(Vec3 b) { return *this = *this - b; }
};

/// Component-wise product and quotient (for scales). Division by a zero component gives 0.
inline Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline Vec3 InverseScale(Vec3 a, Vec3 b) {
    auto div = [](float v, float s) { return s == 0.0f ? 0.0f : v / s; };
    return {div(a.x, b.x), div(a.y, b.y), div(a.z, b.z)};
}
inline float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline float Length(Vec3 a) { return std::sqrt(Dot(a, a)); }

struct Quat {
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;

    [[nodiscard]] static Quat Identity() { return {}; }
    /// Rotation of `radians` about the unit vector `axis`.
    [[nodiscard]] static Quat AxisAngle(Vec3 axis, float radians) {
        float s = bk_sinf(radians * 0.5f);
        return {axis.x * s, axis.y * s, axis.z * s, bk_cosf(radians * 0.5f)};
    }
    /// Rotation about z by `degrees` (the only axis a 2D piece turns about).
    [[nodiscard]] static Quat FromZDegrees(float degrees) {
        return AxisAngle({0, 0, 1}, degrees * 3.14159265358979323846f / 180.0f);
    }
    /// Euler angles in degrees, applied z, then x, then y (the scene files' convention).
    [[nodiscard]] static Quat FromEulerDegrees(Vec3 degrees);

    friend Quat operator*(Quat a, Quat b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    friend bool operator==(Quat, Quat) = default;
};

/// The inverse of a unit quaternion.
inline Quat Inverse(Quat q) { return {-q.x, -q.y, -q.z, q.w}; }

inline Quat Normalized(Quat q) {
    float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (n == 0.0f) return Quat::Identity();
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}

/// `v` turned by `q`.
inline Vec3 Rotate(Quat q, Vec3 v) {
    Vec3 u{q.x, q.y, q.z};
    Vec3 t = 2.0f * Cross(u, v);
    return v + q.w * t + Cross(u, t);
}

/// Angle about z in degrees, in (-180, 180]; meaningful for rotations about z only.
inline float ZDegrees(Quat q) {
    float siny = 2.0f * (q.w * q.z + q.x * q.y);
    float cosy = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    return bk_atan2f(siny, cosy) * 180.0f / 3.14159265358979323846f;
}

inline Quat Quat::FromEulerDegrees(Vec3 degrees) {
    Quat qx = AxisAngle({1, 0, 0}, degrees.x * 3.14159265358979323846f / 180.0f);
    Quat qy = AxisAngle({0, 1, 0}, degrees.y * 3.14159265358979323846f / 180.0f);
    Quat qz = AxisAngle({0, 0, 1}, degrees.z * 3.14159265358979323846f / 180.0f);
    return qy * qx * qz;
}

}  // namespace Engine
