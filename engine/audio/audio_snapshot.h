#pragma once
// A named state of the mixer's group levels, to move the mixer to.

#include <string_view>

namespace Engine {

class AudioMixer;

/// A value naming one snapshot of the process-wide mixer; get one from AudioMixer::FindSnapshot.
class AudioSnapshot {
public:
    /// The snapshot's name, as settings/audio.json spells it.
    [[nodiscard]] std::string_view Name() const;
    /// Moves the mixer's group levels from where they are now to this snapshot's, evenly
    /// over `seconds` of game time, starting with the next frame. With no running runtime,
    /// or `seconds` <= 0, the levels change at once. A later transition takes over from
    /// wherever this one has got to.
    void TransitionTo(double seconds) const;

    friend bool operator==(const AudioSnapshot&, const AudioSnapshot&) = default;

private:
    friend class AudioMixer;
    explicit AudioSnapshot(int index) : m_index(index) {}
    int m_index;
};

}  // namespace Engine
