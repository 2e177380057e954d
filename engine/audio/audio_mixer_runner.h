#pragma once
// The component that moves the mixer through snapshot transitions on the game clock, and
// holds the sounds while the game is paused. It lives on the persistent object "AudioMixer",
// made in the current runtime by the first timed transition (or by a window that plays sound).

#include "engine/component.h"

namespace Engine {

class AudioMixerRunner : public Component {
public:
    /// After the game's own updates, beside the tweens.
    static constexpr int kExecutionOrder = 1000;

    /// Advances a running transition by the frame's delta time.
    void OnUpdate() override;
    /// A transition left without its clock ends where it was going.
    void OnDestroy() override;

    /// The runner of the current runtime, made on first use; nullptr with no runtime.
    static AudioMixerRunner* Find();
};

}  // namespace Engine
