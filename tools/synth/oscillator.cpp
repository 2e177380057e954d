/*
 * Computes waveform values from phase and pitches from note numbers, keeping no state.
 */
#include "tools/synth/oscillator.h"

#include <cmath>
#include <numbers>

namespace Zorvik::Brikolt::Synth {

double Oscillate(Wave wave, double phase) {
    // Floor also wraps negative phases: -0.25 becomes 0.75.
    const double p = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine: return std::sin(2.0 * std::numbers::pi * p);
        case Wave::Square: return p < 0.5 ? 1.0 : -1.0;
        case Wave::Triangle: return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
        case Wave::Saw: return 2.0 * p - 1.0;
    }
    return 0.0;
}

// Twelve notes double the pitch: 81 gives 880 Hz.
double NoteHz(double midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0); }

}  // namespace Zorvik::Brikolt::Synth
