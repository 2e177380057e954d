#pragma once
// The component that advances every tween, once per frame, in creation order. It lives on the
// persistent object "Tweens", made on first use by the Tweens facade.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_track.h"

namespace Engine {

class TweenRunner : public Component {
public:
    /// After the game's own updates, so a frame's poses are settled before late update.
    static constexpr int kExecutionOrder = 1000;

    /// Advances every tween made before this frame by the frame's delta time.
    void OnUpdate() override;

    /// Takes a tween lasting `seconds` after its delay; it is first advanced in the next frame,
    /// whenever in this frame it was made. Returns its id.
    std::uint64_t Add(std::unique_ptr<TweenTrack> track, float seconds);
    /// The tween with this id while it runs or waits; nullptr once it is finished or unknown.
    /// Do not keep the pointer: any later call on the runner may move the tween.
    [[nodiscard]] detail::Tween* Find(std::uint64_t id);
    /// Stops a tween. With `complete` it first jumps to its end and runs its callbacks, unless
    /// its target is gone. Unknown or finished ids are ignored.
    void Kill(std::uint64_t id, bool complete);
    /// Stops, without completing, every tween driving or owned by `target`.
    void KillAll(ObjectRef target);
    /// Tweens running or waiting whose target lives.
    [[nodiscard]] std::size_t ActiveCount() const;

private:
    void Advance(detail::Tween& tween, double delta);
    void Complete(detail::Tween& tween);

    // Both in creation (id) order. m_waiting holds tweens made since this runner last took
    // tweens in; neither list changes shape while tweens are advanced, only between updates.
    std::vector<detail::Tween> m_tweens;
    std::vector<detail::Tween> m_waiting;
};

}  // namespace Engine
