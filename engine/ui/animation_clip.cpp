/*
 * Samples keyframed values over time and builds the clips that hold them. Sample relies on keys
 * being in time order, which Add ensures by sorting.
 */
#include "engine/ui/animation_clip.h"

#include <algorithm>
#include <utility>

namespace Engine {

float AnimationTrack::Sample(float time) const {
    if (keys.empty()) return 0.0f;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The checks above leave `time` strictly inside the keys, so `next` has a key before it.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    // On/off cannot be blended, so the earlier key holds until the next.
    if (property == UiProperty::Active) return a.value;
    const float span = b.time - a.time;
    const float u = span > 0.0f ? (time - a.time) / span : 1.0f;
    // The later key's ease shapes the stretch leading to it. Linear from 0 at 0 s to 10 at 2 s
    // gives 2.5 at 0.5 s.
    const float eased = Evaluate(b.ease, u);
    return a.value * (1.0f - eased) + b.value * eased;
}

AnimationClip& AnimationClip::Add(std::string path, UiProperty property, std::vector<Keyframe> keys) {
    // Stable, so keys sharing a time keep their given order.
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& x, const Keyframe& y) { return x.time < y.time; });
    tracks.push_back({std::move(path), property, std::move(keys)});
    return *this;
}

float AnimationClip::Length() const {
    float length = 0.0f;
    for (const AnimationTrack& track : tracks) {
        if (!track.keys.empty()) length = std::max(length, track.keys.back().time);
    }
    return length;
}

}  // namespace Engine
