/*
 * Implements what a tween does to its target: each track reads a start value in Begin, blends from
 * it in Apply and lands on the end in Finish. Begin must come before the other two for the pose
 * tracks, since they build on the stored start. Value and call tracks need no Begin, as they get
 * all they use at construction. The classes are private to this file and are reached through the
 * Make functions at its end, which hand ownership to the caller.
 */
#include "engine/tween/tween_tracks.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/game_object.h"

namespace Engine {

// An empty id means a free track, while an id that no longer resolves means a dead target; testing
// the id first keeps the two apart.
bool TweenTrack::IsAlive() const {
    if (m_target.Id().IsNone()) return true;
    const GameObject* object = m_target.Get();
    return object && !object->IsDestroying();
}

namespace detail {
namespace {

constexpr float kPi = 3.14159265358979323846f;

Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

// Blends along the arc between two unit quaternions, weighting each by the sine of its share of
// the angle. A `t` outside [0, 1] carries on past an end, which Back and Elastic eases rely on.
Quat Slerp(Quat a, Quat b, float t) {
    float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation, so a negative dot product means the long way round. With d =
    // -0.6, flipping b gives 0.6 and the shorter arc.
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    float wa, wb;
    if (d > 0.9995f) {
        // Nearly the same rotation: a straight blend is exact enough and avoids 0/0.
        wa = 1.0f - t;
        wb = t;
    } else {
        // Here d lies between 0 and 0.9995, so acos is in range and the sine divided by below is
        // not zero.
        const float theta = std::acos(d);
        const float s = std::sin(theta);
        wa = std::sin((1.0f - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    // The straight blend cuts inside the unit sphere, so the length has to be restored.
    return Normalized({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

class MoveTrack final : public TweenTrack {
public:
    MoveTrack(ObjectRef target, Vec3 to, Space space) : TweenTrack(target), m_to(to), m_space(space) {}
    // Read in the same space that Set writes; mixing them would make a child object jump at the
    // first step.
    void Begin() override { m_from = m_space == Space::World ? Object().Position() : Object().LocalPosition(); }
    void Apply(float t) override { Set(Lerp(m_from, m_to, t)); }
    void Finish() override { Set(m_to); }

private:
    void Set(Vec3 p) {
        if (m_space == Space::World) {
            Object().SetPosition(p);
        } else {
            Object().SetLocalPosition(p);
        }
    }
    Vec3 m_from;
    Vec3 m_to;
    Space m_space;
};

class RotateTrack final : public TweenTrack {
public:
    RotateTrack(ObjectRef target, Quat to, Space space) : TweenTrack(target), m_to(to), m_space(space) {}
    void Begin() override { m_from = m_space == Space::World ? Object().Rotation() : Object().LocalRotation(); }
    void Apply(float t) override { Set(Slerp(m_from, m_to, t)); }
    void Finish() override { Set(m_to); }

private:
    void Set(Quat q) {
        if (m_space == Space::World) {
            Object().SetRotation(q);
        } else {
            Object().SetLocalRotation(q);
        }
    }
    Quat m_from;
    Quat m_to;
    Space m_space;
};

class RotateByTrack final : public TweenTrack {
public:
    RotateByTrack(ObjectRef target, Vec3 eulerDegrees) : TweenTrack(target), m_by(eulerDegrees) {}
    // Every step is computed from this stored rotation, not from the current one, so rounding
    // errors do not add up over the frames.
    void Begin() override { m_from = Object().LocalRotation(); }
    // Angles, not a slerp: a -360 about z is a whole turn, not no turn at all.
    void Apply(float t) override { Object().SetLocalRotation(m_from * Quat::FromEulerDegrees(m_by * t)); }
    void Finish() override { Object().SetLocalRotation(m_from * Quat::FromEulerDegrees(m_by)); }

private:
    Quat m_from;
    Vec3 m_by;
};

class ScaleTrack final : public TweenTrack {
public:
    ScaleTrack(ObjectRef target, Vec3 to) : TweenTrack(target), m_to(to) {}
    void Begin() override { m_from = Object().LocalScale(); }
    void Apply(float t) override { Object().SetLocalScale(Lerp(m_from, m_to, t)); }
    void Finish() override { Object().SetLocalScale(m_to); }

private:
    Vec3 m_from;
    Vec3 m_to;
};

class PunchScaleTrack final : public TweenTrack {
public:
    // At least one swing, as zero would keep the sine at 0 and show nothing. Elasticity is clamped
    // so that back swings neither flip sign nor outgrow the forward ones.
    PunchScaleTrack(ObjectRef target, Vec3 punch, int swings, float elasticity)
        : TweenTrack(target),
          m_punch(punch),
          m_swings(std::max(1, swings)),
          m_elasticity(std::clamp(elasticity, 0.0f, 1.0f)) {}
    void Begin() override { m_start = Object().LocalScale(); }
    void Apply(float t) override {
        // A sine of `swings` half-waves under a straight fade: out, back, out... and still at 1.
        float wave = std::sin(kPi * static_cast<float>(m_swings) * t);
        // Negative half-waves are the back swings. With 2 swings and elasticity 0.5, t = 0.25
        // gives +0.75 of the punch, and t = 0.75 gives -1 * 0.5 * 0.25 = -0.125 of it.
        if (wave < 0.0f) wave *= m_elasticity;
        Object().SetLocalScale(m_start + m_punch * ((1.0f - t) * wave));
    }
    // A punch has no target value of its own: its end is the scale it began with.
    void Finish() override { Object().SetLocalScale(m_start); }

private:
    Vec3 m_start;
    Vec3 m_punch;
    int m_swings;
    float m_elasticity;
};

class ValueTrack final : public TweenTrack {
public:
    ValueTrack(float from, float to, std::function<void(float)> setter, ObjectRef owner)
        : TweenTrack(owner), m_from(from), m_to(to), m_setter(std::move(setter)) {}
    void Apply(float t) override { Set(m_from + (m_to - m_from) * t); }
    void Finish() override { Set(m_to); }

private:
    void Set(float v) {
        // An empty setter is allowed: the tween still runs its time and completes.
        if (m_setter) m_setter(v);
    }
    float m_from;
    float m_to;
    std::function<void(float)> m_setter;
};

class CallTrack final : public TweenTrack {
public:
    CallTrack(std::function<void()> call, ObjectRef owner) : TweenTrack(owner), m_call(std::move(call)) {}
    // Progress means nothing to a call, so the tween's duration serves purely as the wait before
    // Finish.
    void Apply(float) override {}
    void Finish() override {
        if (m_call) m_call();
    }

private:
    std::function<void()> m_call;
};

}  // namespace

std::unique_ptr<TweenTrack> MakeMoveTrack(ObjectRef target, Vec3 to, Space space) {
    return std::make_unique<MoveTrack>(target, to, space);
}
std::unique_ptr<TweenTrack> MakeRotateTrack(ObjectRef target, Quat to, Space space) {
    return std::make_unique<RotateTrack>(target, to, space);
}
std::unique_ptr<TweenTrack> MakeRotateByTrack(ObjectRef target, Vec3 eulerDegrees) {
    return std::make_unique<RotateByTrack>(target, eulerDegrees);
}
std::unique_ptr<TweenTrack> MakeScaleTrack(ObjectRef target, Vec3 to) {
    return std::make_unique<ScaleTrack>(target, to);
}
std::unique_ptr<TweenTrack> MakePunchScaleTrack(ObjectRef target, Vec3 punch, int swings, float elasticity) {
    return std::make_unique<PunchScaleTrack>(target, punch, swings, elasticity);
}
std::unique_ptr<TweenTrack> MakeValueTrack(float from, float to, std::function<void(float)> setter, ObjectRef owner) {
    return std::make_unique<ValueTrack>(from, to, std::move(setter), owner);
}
std::unique_ptr<TweenTrack> MakeCallTrack(std::function<void()> call, ObjectRef owner) {
    return std::make_unique<CallTrack>(std::move(call), owner);
}

}  // namespace detail
}  // namespace Engine
