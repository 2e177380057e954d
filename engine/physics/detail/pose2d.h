#pragma once
// The 2D pose of a scene object as the physics bridge sees it, and bit-exact comparisons: the
// bridge asks "did anything change this since we last looked", never "is it close".

#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"

namespace Engine::detail {

inline constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;
inline constexpr float kRadiansToDegrees = 180.0f / std::numbers::pi_v<float>;

/// World x, y (metres) and angle about z (degrees).
struct Pose2D {
    float x = 0.0f, y = 0.0f, degrees = 0.0f;
};

inline Pose2D PoseOf(const GameObject& object) {
    Vec3 p = object.Position();
    return {p.x, p.y, ZDegrees(object.Rotation())};
}

/// A pose that equals no real pose, so that the next comparison always reports a change.
inline Pose2D UnknownPose() { return {std::nanf(""), std::nanf(""), std::nanf("")}; }

inline std::uint32_t FloatBits(float value) {
    std::uint32_t bits;  // memcpy rather than std::bit_cast: the web toolchain's libc++ lacks it
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}
inline bool SameBits(float a, float b) { return FloatBits(a) == FloatBits(b); }
inline bool SameBits(Pose2D a, Pose2D b) {
    return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.degrees, b.degrees);
}
inline bool SameBits(const std::vector<float>& a, const std::vector<float>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!SameBits(a[i], b[i])) return false;
    }
    return true;
}
inline bool IsFinite(Pose2D p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.degrees); }
inline bool IsFinite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

/// `radians` brought into [-pi, pi].
inline float WrapRadians(float radians) { return std::remainder(radians, 2.0f * std::numbers::pi_v<float>); }

/// Whether code changed the world pose of `object` (its own or an ancestor's local pose, or a
/// parent) after the stamp clock read `stamp`.
inline bool PoseChangedSince(const GameObject& object, std::uint64_t stamp) {
    for (const GameObject* o = &object; o; o = o->Parent().Get()) {
        if (o->PoseStamp() > stamp) return true;
    }
    return false;
}

/// Whether what RelativeFrame(body, descendant) reads changed after `stamp`: the local poses
/// below the body, the scales from the body up, and any parent.
inline bool FrameChangedSince(const GameObject& body, const GameObject& descendant, std::uint64_t stamp) {
    const GameObject* o = &descendant;
    for (; o && o != &body; o = o->Parent().Get()) {
        if (o->PoseStamp() > stamp) return true;
    }
    for (; o; o = o->Parent().Get()) {
        if (o->ScaleStamp() > stamp) return true;
    }
    return false;
}

/// Where a collider's shape sits in its body: position (metres) and angle (radians) in the
/// body's frame, and the world scale of the collider's object.
struct ShapeFrame {
    Vec2 position;
    float radians = 0.0f;
    Vec2 scale{1.0f, 1.0f};
};

inline bool SameBits(const ShapeFrame& a, const ShapeFrame& b) {
    return SameBits(a.position.x, b.position.x) && SameBits(a.position.y, b.position.y) &&
           SameBits(a.radians, b.radians) && SameBits(a.scale.x, b.scale.x) && SameBits(a.scale.y, b.scale.y);
}

/// The frame of `descendant` (the object itself, or one below it) relative to `body`'s object,
/// composed from local poses only, so it does not shift by rounding while the body moves.
inline ShapeFrame RelativeFrame(const GameObject& body, const GameObject& descendant) {
    std::vector<const GameObject*> chain;
    for (const GameObject* o = &descendant; o && o != &body; o = o->Parent().Get()) chain.push_back(o);
    Vec3 position;
    Quat rotation;
    Vec3 scale = body.LossyScale();
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const GameObject& o = **it;
        position += Rotate(rotation, Scale(scale, o.LocalPosition()));
        rotation = rotation * o.LocalRotation();
        scale = Scale(scale, o.LocalScale());
    }
    return {{position.x, position.y}, ZDegrees(rotation) * kDegreesToRadians, {scale.x, scale.y}};
}

}  // namespace Engine::detail
