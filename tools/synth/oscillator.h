#pragma once
// The four basic waveforms, read by phase.

namespace Zorvik::Brikolt::Synth {

enum class Wave { Sine, Square, Triangle, Saw };

/// The waveform's value at `phase` cycles (any real; only the fraction counts), in [-1, 1].
[[nodiscard]] double Oscillate(Wave wave, double phase);

/// Hz of a MIDI note number (69 is A4, 440 Hz).
[[nodiscard]] double NoteHz(double midiNote);

}  // namespace Zorvik::Brikolt::Synth
