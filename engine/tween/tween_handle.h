#pragma once
// A copyable handle to one tween. Every call on a finished, killed or unknown tween (or one
// whose runtime is gone) does nothing, so a handle may outlive its tween freely.

#include <cstdint>
#include <functional>

#include "engine/object_id.h"
#include "engine/tween/ease.h"

namespace Engine {

namespace detail {
struct Tween;
}

class TweenHandle {
public:
    /// A handle to no tween.
    TweenHandle() = default;
    TweenHandle(ComponentId runner, std::uint64_t id) : m_runner(runner), m_id(id) {}

    /// True while the tween waits, is delayed or runs, and its target lives.
    [[nodiscard]] bool IsActive() const;
    /// Stops the tween. With `complete` it jumps to its end value and its callbacks run (not
    /// when its target is gone). Killing again, or a finished tween, does nothing.
    void Kill(bool complete = false) const;
    /// The curve of its progress; may be changed while it runs.
    TweenHandle SetEase(Ease ease) const;
    /// A curve of our own, f(0) = 0 and f(1) = 1 (an authored animation curve); replaces the ease.
    TweenHandle SetEase(std::function<float(float)> curve) const;
    /// Seconds to wait before it starts and reads its start value; ignored once it has started.
    TweenHandle SetDelay(float seconds) const;
    /// Called once when it reaches its end (or is killed with `complete`), after the end value
    /// is set; callbacks run in the order added. Never called when its target died first.
    TweenHandle OnComplete(std::function<void()> callback) const;

    [[nodiscard]] std::uint64_t Id() const { return m_id; }
    friend bool operator==(const TweenHandle&, const TweenHandle&) = default;

private:
    [[nodiscard]] detail::Tween* Resolve() const;

    ComponentId m_runner;
    std::uint64_t m_id = 0;
};

}  // namespace Engine
