#pragma once
// The mixer's two groups: every sound plays through one of them.

namespace Engine {

enum class AudioGroup {
    Music,  ///< the background music; the music parameter and the snapshots' music level apply
    Sfx,    ///< sound effects; the effects parameter and the snapshots' effects level apply
};

inline constexpr int kAudioGroupCount = 2;

}  // namespace Engine
