#pragma once
// What one tween drives: a pose of an object, a value through a setter, or a call at its end.
// The runner asks IsAlive before every other call, so a track never touches a dead target.

#include "engine/ref.h"

namespace Engine {

class TweenTrack {
public:
    /// `target`: the object driven or owned; none for a free track (always alive).
    explicit TweenTrack(ObjectRef target) : m_target(target) {}
    virtual ~TweenTrack() = default;
    TweenTrack(const TweenTrack&) = delete;
    TweenTrack& operator=(const TweenTrack&) = delete;

    [[nodiscard]] ObjectRef Target() const { return m_target; }
    /// False once the target is destroyed or being destroyed; a free track is always alive.
    [[nodiscard]] bool IsAlive() const;

    /// Reads the start value; called once, when the tween starts (after its delay).
    virtual void Begin() {}
    /// Sets the value at eased progress `t` (0 start, 1 end; some eases go past either end).
    virtual void Apply(float t) = 0;
    /// Sets the end value exactly.
    virtual void Finish() = 0;

protected:
    /// The target object; only valid while IsAlive().
    [[nodiscard]] GameObject& Object() const { return *m_target.Get(); }

private:
    ObjectRef m_target;
};

}  // namespace Engine
