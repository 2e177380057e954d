#pragma once
// One running tween as the runner keeps it. Game code holds a TweenHandle, never this.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/ease.h"
#include "engine/tween/tween_track.h"

namespace Engine::detail {

struct Tween {
    std::uint64_t id = 0;           ///< process-wide, never reused
    std::uint64_t madeInFrame = 0;  ///< first advanced in a later frame
    std::unique_ptr<TweenTrack> track;
    float seconds = 0.0f;  ///< duration after the delay
    float delay = 0.0f;    ///< seconds
    Ease ease = kDefaultEase;
    std::function<float(float)> curve;  ///< replaces `ease` when set
    double elapsed = 0.0;               ///< seconds advanced so far, delay included
    bool started = false;               ///< the track has read its start value
    bool finished = false;              ///< completed or killed; removed at the runner's next update
    std::vector<std::function<void()>> onComplete;
};

}  // namespace Engine::detail
