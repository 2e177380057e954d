#pragma once
// Attack-decay-sustain-release envelopes.

namespace Zorvik::Brikolt::Synth {

struct Adsr {
    double attack = 0.005;  ///< seconds from 0 to full
    double decay = 0.1;     ///< seconds from full down to the sustain level
    double sustain = 0.7;   ///< level held until release, 0..1
    double release = 0.1;   ///< seconds from the level at release down to 0
    /// Shape of decay and release: 1 is a straight line, higher falls faster at first (bells).
    double curve = 1.0;

    /// Level at `t` seconds after the note starts, for a note held `held` seconds, 0..1.
    [[nodiscard]] double Level(double t, double held) const;
    /// Seconds from the note's start until the release has ended.
    [[nodiscard]] double Length(double held) const { return held + release; }
};

}  // namespace Zorvik::Brikolt::Synth
