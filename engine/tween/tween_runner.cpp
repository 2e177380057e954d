#include "engine/tween/tween_runner.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "engine/runtime.h"

namespace Engine {
namespace {

// Process-wide, so a handle from an earlier runtime never names a tween of a later one.
std::uint64_t g_nextTweenId = 0;

// Durations come in as floats and frame deltas add up in doubles, so 0.2f s of 1/60 s frames
// lands a hair short of its end; a microsecond is far below any frame.
constexpr double kTimeSlack = 1e-6;

detail::Tween* FindIn(std::vector<detail::Tween>& list, std::uint64_t id) {
    auto it = std::lower_bound(list.begin(), list.end(), id,
                               [](const detail::Tween& t, std::uint64_t wanted) { return t.id < wanted; });
    return it != list.end() && it->id == id && !it->finished ? &*it : nullptr;
}

}  // namespace

std::uint64_t TweenRunner::Add(std::unique_ptr<TweenTrack> track, float seconds) {
    detail::Tween& tween = m_waiting.emplace_back();
    tween.id = ++g_nextTweenId;
    const Runtime* runtime = Runtime::Current();
    tween.madeInFrame = runtime ? runtime->Time().FrameCount() : 0;
    tween.track = std::move(track);
    tween.seconds = std::max(seconds, 0.0f);
    return tween.id;
}

detail::Tween* TweenRunner::Find(std::uint64_t id) {
    if (detail::Tween* t = FindIn(m_tweens, id)) return t;
    return FindIn(m_waiting, id);
}

void TweenRunner::Kill(std::uint64_t id, bool complete) {
    detail::Tween* tween = Find(id);
    if (!tween) return;
    if (complete) {
        Complete(*tween);
    } else {
        tween->finished = true;
    }
}

void TweenRunner::KillAll(ObjectRef target) {
    if (target.Id().IsNone()) return;
    for (auto* list : {&m_tweens, &m_waiting}) {
        for (detail::Tween& t : *list) {
            if (t.track->Target() == target) t.finished = true;
        }
    }
}

std::size_t TweenRunner::ActiveCount() const {
    std::size_t count = 0;
    for (const auto* list : {&m_tweens, &m_waiting}) {
        for (const detail::Tween& t : *list) {
            if (!t.finished && t.track->IsAlive()) ++count;
        }
    }
    return count;
}

void TweenRunner::OnUpdate() {
    const Runtime* runtime = Runtime::Current();
    if (runtime->Time().IsFramePaused()) return;  // tweens wait with the game
    const std::uint64_t frame = runtime->Time().FrameCount();
    const double delta = runtime->Time().DeltaTime();

    // Take in what was made before this frame; anything made later, even earlier in this
    // frame or by a callback below, waits for the next one.
    auto firstYoung = std::find_if(m_waiting.begin(), m_waiting.end(),
                                   [frame](const detail::Tween& t) { return t.madeInFrame >= frame; });
    std::move(m_waiting.begin(), firstYoung, std::back_inserter(m_tweens));
    m_waiting.erase(m_waiting.begin(), firstYoung);

    for (std::size_t i = 0; i < m_tweens.size(); ++i) Advance(m_tweens[i], delta);

    std::erase_if(m_tweens, [](const detail::Tween& t) { return t.finished; });
    std::erase_if(m_waiting, [](const detail::Tween& t) { return t.finished; });
}

void TweenRunner::Advance(detail::Tween& tween, double delta) {
    if (tween.finished) return;
    if (!tween.track->IsAlive()) {
        // Its target is gone: dropped without touching it and without callbacks.
        tween.finished = true;
        return;
    }
    tween.elapsed += delta;
    if (tween.elapsed < static_cast<double>(tween.delay) - kTimeSlack) return;
    if (!tween.started) {
        tween.started = true;
        tween.track->Begin();
    }
    const double run = tween.elapsed - static_cast<double>(tween.delay);
    if (run >= static_cast<double>(tween.seconds) - kTimeSlack) {
        Complete(tween);
        return;
    }
    const float t = static_cast<float>(run / static_cast<double>(tween.seconds));
    tween.track->Apply(tween.curve ? tween.curve(t) : Evaluate(tween.ease, t));
}

void TweenRunner::Complete(detail::Tween& tween) {
    if (tween.finished) return;
    tween.finished = true;
    if (!tween.track->IsAlive()) return;
    if (!tween.started) {
        tween.started = true;
        tween.track->Begin();
    }
    // The callbacks may make or kill tweens, which can move `tween`: take what we need first.
    std::vector<std::function<void()>> callbacks = std::move(tween.onComplete);
    TweenTrack* track = tween.track.get();
    track->Finish();
    for (auto& callback : callbacks) callback();
}

}  // namespace Engine
