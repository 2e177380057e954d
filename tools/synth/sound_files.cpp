/*
 * Lists the sound files in one table that pairs each name with its length and the function that
 * makes it.
 */
#include "tools/synth/sound_files.h"

#include "tools/synth/background.h"
#include "tools/synth/effects.h"

namespace Zorvik::Brikolt::Synth {
namespace {

// The lengths are the same constants the makers size their buffers with, so the two cannot drift
// apart.
constexpr SoundFile kFiles[] = {
    {"complete.wav", kCompleteSeconds, false, &MakeComplete},
    {"complete_intro.wav", kCompleteIntroSeconds, false, &MakeCompleteIntro},
    {"fail.wav", kFailSeconds, false, &MakeFail},
    {"drop.wav", kDropSeconds, false, &MakeDrop},
    {"land.wav", kLandSeconds, false, &MakeLand},
    {"unscrew.wav", kUnscrewSeconds, false, &MakeUnscrew},
    {"screw_in.wav", kScrewInSeconds, false, &MakeScrewIn},
    {"background.wav", kBackgroundSeconds, true, &MakeBackground},
};

}  // namespace

// The span views a static table, so it stays valid after the call.
std::span<const SoundFile> SoundFiles() { return kFiles; }

}  // namespace Zorvik::Brikolt::Synth
