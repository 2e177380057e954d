/*
 * Looks the tween up again through its runner on every call instead of keeping a pointer, because
 * the runner's lists may move or drop it. When the runner or the tween is gone the lookup gives
 * null and the call has no effect.
 */
#include "engine/tween/tween_handle.h"

#include <algorithm>
#include <utility>

#include "engine/tween/tween_runner.h"

namespace Engine {

detail::Tween* TweenHandle::Resolve() const {
    TweenRunner* runner = Ref<TweenRunner>(m_runner).Get();
    return runner ? runner->Find(m_id) : nullptr;
}

bool TweenHandle::IsActive() const {
    const detail::Tween* tween = Resolve();
    return tween && tween->track->IsAlive();
}

void TweenHandle::Kill(bool complete) const {
    if (TweenRunner* runner = Ref<TweenRunner>(m_runner).Get()) runner->Kill(m_id, complete);
}

TweenHandle TweenHandle::SetEase(Ease ease) const {
    if (detail::Tween* tween = Resolve()) {
        tween->ease = ease;
        // A set curve wins over the ease, so it must be cleared for the new ease to show.
        tween->curve = nullptr;
    }
    return *this;
}

TweenHandle TweenHandle::SetEase(std::function<float(float)> curve) const {
    if (detail::Tween* tween = Resolve()) tween->curve = std::move(curve);
    return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
    detail::Tween* tween = Resolve();
    // Progress is elapsed time minus delay, so a later change would make a running tween jump.
    if (tween && !tween->started) tween->delay = std::max(seconds, 0.0f);
    return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> callback) const {
    if (detail::Tween* tween = Resolve(); tween && callback) tween->onComplete.push_back(std::move(callback));
    return *this;
}

}  // namespace Engine
