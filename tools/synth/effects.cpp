/*
 * Builds each sound effect from code alone. A Make function starts with silence of its fixed
 * length, mixes in bells, plucks, tones and noise bursts at chosen times, filters where needed,
 * and hands the result to Finish for its level and closing fade. Mixing does not lengthen the
 * buffer, so a later or longer note needs its length constant raised too. The noise seeds are
 * fixed, so the random parts repeat from run to run.
 */
#include "tools/synth/effects.h"

#include "tools/synth/filter.h"
#include "tools/synth/noise.h"
#include "tools/synth/oscillator.h"
#include "tools/synth/tone.h"
#include "tools/synth/instruments.h"

namespace Zorvik::Brikolt::Synth {
namespace {

constexpr float kEffectPeak = 0.7f;  // about -3 dBFS: loud enough, with room for overlaps
constexpr double kTailFade = 0.01;   // seconds

// Normalizes before fading, so the peak is measured on the whole sound and the last sample still
// ends at zero. The fade takes 0.01 s, which is 441 frames.
SampleBuffer Finish(SampleBuffer buffer, float peak = kEffectPeak) {
    Normalize(buffer, peak);
    FadeOut(buffer, kTailFade);
    return buffer;
}

}  // namespace

SampleBuffer MakeCompleteIntro() {
    SampleBuffer out = SampleBuffer::Silence(kCompleteIntroSeconds);
    const double notes[] = {72, 76, 79, 84};  // C E G C
    for (int i = 0; i < 4; ++i) {
        const double at = 0.07 * i;
        const double hz = NoteHz(notes[i]);
        AddBell(out, at, hz, 0.35, 0.8f, kSoftBell);
        AddPluck(out, at, Wave::Triangle, hz * 2.0, 0.12, 0.12f);
    }
    return Finish(out);
}

SampleBuffer MakeComplete() {
    SampleBuffer out = SampleBuffer::Silence(kCompleteSeconds);
    const double chord[] = {72, 76, 79, 84, 88};  // C major, open and high
    // Starts the notes 12 ms apart, a slight strum; the last begins at 0.048 s and has died away
    // by about 1.26 s, inside the 1.6 s buffer.
    for (int i = 0; i < 5; ++i) AddBell(out, 0.012 * i, NoteHz(chord[i]), 1.2, 0.5f, kChime);

    // Sparkle: short high pings scattered over the first part of the chime.
    Noise noise(0xC0FFEEu);
    const double sparkle[] = {96, 100, 103, 105, 108};
    for (int i = 0; i < 16; ++i) {
        // The four draws are separate statements because their order decides every ping:
        // reordering them, or adding one, changes the whole sparkle.
        const double at = 0.04 + 0.8 * noise.NextUnit();
        // NextUnit stays below 1, so the index stays within 0 to 4: a draw of 0.99 gives 4.95,
        // which truncates to 4.
        const double note = sparkle[static_cast<int>(noise.NextUnit() * 5.0f)];
        const double decay = 0.1 + 0.08 * noise.NextUnit();
        const float gain = 0.12f + 0.08f * noise.NextUnit();
        AddPluck(out, at, Wave::Sine, NoteHz(note), decay, gain);
    }
    // The shimmer gets a buffer of its own so that the high-pass thins only the noise and leaves
    // the chord its low notes.
    SampleBuffer shimmer = SampleBuffer::Silence(kCompleteSeconds);
    AddNoiseBurst(shimmer, 0.0, 0.5, 16000.0, 1.0f, 0x5EED5u);
    HighPass(shimmer, 6000.0);
    MixInto(out, shimmer, 0.0, 0.05f);
    return Finish(out);
}

SampleBuffer MakeFail() {
    SampleBuffer out = SampleBuffer::Silence(kFailSeconds);
    struct Step {
        double at, note, held, release, sag;
    };
    const Step steps[] = {{0.0, 67, 0.17, 0.08, 0.0}, {0.2, 63, 0.17, 0.08, 0.0}, {0.4, 60, 0.4, 0.15, -1.0}};
    for (const Step& s : steps) {
        for (Wave wave : {Wave::Square, Wave::Triangle}) {
            Tone t;
            t.wave = wave;
            t.hz = NoteHz(s.note);
            // Only the last step has a sag, so it alone gets an end pitch: from note 60 down a
            // semitone to 59, about 262 to 247 Hz.
            t.endHz = s.sag != 0.0 ? NoteHz(s.note + s.sag) : 0.0;
            t.glide = s.held;
            t.held = s.held;
            t.envelope = Adsr{0.01, 0.1, 0.6, s.release, 1.0};
            t.gain = wave == Wave::Square ? 0.25f : 0.6f;
            MixInto(out, Render(t), s.at, 1.0f);
        }
    }
    // Rounds the square's edges off: sad, not harsh.
    LowPass(out, 1200.0);
    return Finish(out);
}

SampleBuffer MakeDrop() {
    SampleBuffer out = SampleBuffer::Silence(kDropSeconds);
    Tone thud;
    thud.wave = Wave::Sine;
    thud.hz = 190.0;
    thud.endHz = 65.0;
    thud.glide = 0.12;
    thud.envelope = Adsr{0.002, 0.18, 0.0, 0.02, 2.0};
    // Attack plus decay, 0.002 + 0.18: the thud is held just until its decay reaches the zero
    // sustain. A shorter hold would cut the decay off into the release.
    thud.held = 0.182;
    MixInto(out, Render(thud), 0.0, 1.0f);
    AddNoiseBurst(out, 0.0, 0.012, 1200.0, 0.25f, 0xD509u);
    return Finish(out, 0.6f);
}

SampleBuffer MakeLand() {
    SampleBuffer out = SampleBuffer::Silence(kLandSeconds);
    Tone knock;
    knock.wave = Wave::Sine;
    knock.hz = 120.0;
    knock.endHz = 55.0;
    knock.glide = 0.08;
    knock.envelope = Adsr{0.001, 0.12, 0.0, 0.02, 2.5};
    knock.held = 0.122;
    MixInto(out, Render(knock), 0.0, 1.0f);
    AddNoiseBurst(out, 0.0, 0.05, 700.0, 0.35f, 0x1A4Du);
    return Finish(out, 0.5f);
}

namespace {

// One tick of a thread under load: a bright, very short metallic ping over a click of noise.
void AddTick(SampleBuffer& out, double at, double hz, float gain, std::uint32_t seed) {
    AddBell(out, at, hz, 0.03, gain, kChime);
    AddNoiseBurst(out, at, 0.006, 7000.0, gain * 0.6f, seed);
}

}  // namespace

SampleBuffer MakeUnscrew() {
    SampleBuffer out = SampleBuffer::Silence(kUnscrewSeconds);
    // Six ticks climb from note 86 to 96, the last at 0.225 s. Adding `i` to the seed gives each
    // click different noise.
    for (int i = 0; i < 6; ++i) AddTick(out, 0.045 * i, NoteHz(86 + 2 * i), 0.5f, 0xB017u + i);
    Tone squeak;
    squeak.wave = Wave::Triangle;
    squeak.hz = NoteHz(79);
    squeak.endHz = NoteHz(91);
    squeak.glide = 0.25;
    squeak.held = 0.25;
    squeak.envelope = Adsr{0.02, 0.1, 0.5, 0.06, 1.0};
    squeak.gain = 0.12f;
    MixInto(out, Render(squeak), 0.0, 1.0f);
    // Runs after everything is mixed, so ticks and squeak are thinned together.
    HighPass(out, 500.0);
    return Finish(out, 0.55f);
}

SampleBuffer MakeScrewIn() {
    SampleBuffer out = SampleBuffer::Silence(kScrewInSeconds);
    // Carries the running start time. The gaps shrink from 0.05 to 0.026 s, putting ticks at 0,
    // 0.05, 0.094, 0.132 and 0.164 s and leaving 0.19 s for the seating knock and click.
    double at = 0.0;
    for (int i = 0; i < 5; ++i) {
        AddTick(out, at, NoteHz(93 - 2 * i), 0.45f, 0x5C2Eu + i);
        at += 0.05 - 0.006 * i;  // the thread tightens: the ticks come faster
    }
    // Seated: a low knock under a last bright click.
    Tone knock;
    knock.hz = 320.0;
    knock.endHz = 160.0;
    knock.glide = 0.04;
    knock.held = 0.05;
    knock.envelope = Adsr{0.001, 0.05, 0.0, 0.02, 2.0};
    MixInto(out, Render(knock), at, 0.9f);
    AddTick(out, at, NoteHz(84), 0.8f, 0x5EA7u);
    return Finish(out, 0.6f);
}

}  // namespace Zorvik::Brikolt::Synth
