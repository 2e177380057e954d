#pragma once
// A small authored animation: tracks of keyframes, each driving one property of one object of
// the animator's tree over seconds.

#include <string>
#include <vector>

#include "engine/tween/ease.h"

namespace Engine {

enum class UiProperty {
    Scale,  ///< local scale x and y together
    ScaleX,
    ScaleY,
    AnchoredX,  ///< UiRect anchoredPosition x, reference pixels
    AnchoredY,
    Alpha,       ///< opacity 0..1 of every graphic on the object
    FillAmount,  ///< fill amount 0..1 of every image on the object
    Active,      ///< the object's active flag: on at 0.5 and above; steps, never blends
};

struct Keyframe {
    float time = 0.0f;  ///< seconds from the clip's start
    float value = 0.0f;
    Ease ease = Ease::Linear;  ///< shape of the stretch from the previous key to this one
};

struct AnimationTrack {
    /// The driven object: "" the animator's own, "Knob" its child, "Knob/Glow" a grandchild.
    std::string path;
    UiProperty property = UiProperty::Scale;
    /// In time order.
    std::vector<Keyframe> keys;

    /// The value at `time` seconds: the first key's before it, the last key's after it.
    [[nodiscard]] float Sample(float time) const;
};

struct AnimationClip {
    std::vector<AnimationTrack> tracks;
    /// A looping clip starts again at its length; a non-looping one holds its last values.
    bool loop = false;

    /// Adds a track (its keys are put in time order); returns the clip for chaining.
    AnimationClip& Add(std::string path, UiProperty property, std::vector<Keyframe> keys);
    /// The time of the latest key of any track, seconds.
    [[nodiscard]] float Length() const;
};

}  // namespace Engine
