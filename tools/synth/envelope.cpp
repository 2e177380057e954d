/*
 * Works out an envelope's level at any time without stored state: HeldLevel covers attack, decay
 * and sustain, and Level adds the release.
 */
#include "tools/synth/envelope.h"

#include <cmath>

namespace Zorvik::Brikolt::Synth {
namespace {

// Falls from 1 to 0 as `p` goes from 0 to 1, bent by `curve`.
double Fall(double p, double curve) { return curve == 1.0 ? 1.0 - p : std::pow(1.0 - p, curve); }

double HeldLevel(const Adsr& e, double t) {
    // The strict comparison also skips a zero attack, so nothing is divided by zero.
    if (t < e.attack) return t / e.attack;
    const double d = t - e.attack;
    if (d < e.decay) return e.sustain + (1.0 - e.sustain) * Fall(d / e.decay, e.curve);
    return e.sustain;
}

}  // namespace

double Adsr::Level(double t, double held) const {
    if (t < 0.0) return 0.0;
    if (t < held) return HeldLevel(*this, t);
    const double r = t - held;
    if (r >= release) return 0.0;
    // Falls from the level reached at `held`, so a note let go mid-attack does not jump.
    return HeldLevel(*this, held) * Fall(r / release, curve);
}

}  // namespace Zorvik::Brikolt::Synth
