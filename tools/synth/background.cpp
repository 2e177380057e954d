#include "tools/synth/background.h"

#include "tools/synth/filter.h"
#include "tools/synth/oscillator.h"
#include "tools/synth/tone.h"
#include "tools/synth/instruments.h"

namespace Zorvik::Brikolt::Synth {
namespace {

constexpr double kBeat = 60.0 / 80.0;  // seconds
constexpr double kBar = 4 * kBeat;
constexpr bool kWrap = true;

struct Chord {
    double root;      // MIDI note of the bass
    double tones[4];  // MIDI notes of the pad
};
// Two bars each: Cmaj7, Am7, Fmaj7, G6, and the G leads back into the C at the top.
constexpr Chord kChords[] = {
    {48, {60, 64, 67, 71}},
    {45, {57, 60, 64, 67}},
    {41, {53, 57, 60, 64}},
    {43, {55, 59, 62, 64}},
};

struct Note {
    double beat, midi, beats;
};
// On the C major pentatonic, so nothing rubs against the pads.
constexpr Note kMelody[] = {
    {0, 76, 1.5}, {1.5, 79, 0.5}, {2, 81, 1},     {3, 79, 1},      {4, 76, 2},  {6, 74, 1},
    {7, 72, 1},   {8, 72, 1.5},   {9.5, 76, 0.5}, {10, 81, 2},     {12, 79, 1}, {13, 76, 1},
    {14, 74, 2},  {16, 72, 1},    {17, 74, 0.5},  {17.5, 76, 1.5}, {19, 81, 1}, {20, 79, 2},
    {22, 76, 1},  {23, 72, 1},    {24, 74, 1.5},  {25.5, 76, 0.5}, {26, 79, 2}, {28, 74, 2},
};

SampleBuffer Pads() {
    SampleBuffer out = SampleBuffer::Silence(kBackgroundSeconds);
    const Adsr swell{1.5, 0.5, 0.8, 2.0, 1.0};
    for (int c = 0; c < 4; ++c) {
        const double at = c * 2 * kBar;
        for (double midi : kChords[c].tones) {
            // Two saws a few cents apart beat slowly against each other: a soft, moving pad.
            for (double cents : {-6.0, 6.0}) {
                Tone t;
                t.wave = Wave::Saw;
                t.hz = NoteHz(midi + cents / 100.0);
                t.held = 2 * kBar;
                t.envelope = swell;
                t.gain = 0.05f;
                MixInto(out, Render(t), at, 1.0f, kWrap);
            }
        }
    }
    LowPass(out, 900.0, kWrap);
    LowPass(out, 1400.0, kWrap);
    return out;
}

SampleBuffer Bass() {
    SampleBuffer out = SampleBuffer::Silence(kBackgroundSeconds);
    for (int bar = 0; bar < 8; ++bar) {
        Tone t;
        t.wave = Wave::Sine;
        t.hz = NoteHz(kChords[bar / 2].root);
        t.held = 2.2;
        t.envelope = Adsr{0.02, 0.4, 0.6, 0.6, 1.0};
        t.gain = 0.35f;
        MixInto(out, Render(t), bar * kBar, 1.0f, kWrap);
    }
    return out;
}

// Chord tones on the off-beats, very quiet: just enough to keep the music moving.
SampleBuffer Arpeggio() {
    SampleBuffer out = SampleBuffer::Silence(kBackgroundSeconds);
    const int pattern[] = {0, 2, 1, 3};
    for (int eighth = 0; eighth < 64; ++eighth) {
        if (eighth % 2 == 0) continue;
        const Chord& chord = kChords[eighth / 16];
        const double midi = chord.tones[pattern[(eighth / 2) % 4]] + 12.0;
        AddPluck(out, eighth * kBeat / 2, Wave::Triangle, NoteHz(midi), 0.35, 0.06f, kWrap);
    }
    return out;
}

SampleBuffer Melody() {
    SampleBuffer out = SampleBuffer::Silence(kBackgroundSeconds);
    for (const Note& n : kMelody) {
        const double hz = NoteHz(n.midi);
        const double at = n.beat * kBeat;
        AddBell(out, at, hz, 0.6 + 0.4 * n.beats, 0.3f, kSoftBell, kWrap);
        // A quiet triangle held for the note's length gives the bell a sung body.
        Tone body;
        body.wave = Wave::Triangle;
        body.hz = hz;
        body.held = n.beats * kBeat;
        body.envelope = Adsr{0.04, 0.3, 0.4, 0.4, 1.0};
        body.gain = 0.06f;
        MixInto(out, Render(body), at, 1.0f, kWrap);
    }
    Echo(out, 0.75 * kBeat, 0.35f, 0.35f, kWrap);
    return out;
}

}  // namespace

SampleBuffer MakeBackground() {
    SampleBuffer out = SampleBuffer::Silence(kBackgroundSeconds);
    MixInto(out, Pads(), 0.0, 1.0f);
    MixInto(out, Bass(), 0.0, 1.0f);
    MixInto(out, Arpeggio(), 0.0, 1.0f);
    MixInto(out, Melody(), 0.0, 1.0f);
    // Quieter than the effects, which should stand out over it.
    Normalize(out, 0.45f);
    return out;
}

}  // namespace Zorvik::Brikolt::Synth
