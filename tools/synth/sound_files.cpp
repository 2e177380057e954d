#include "tools/synth/sound_files.h"

#include "tools/synth/background.h"
#include "tools/synth/effects.h"

namespace Zorvik::Brikolt::Synth {
namespace {

// The music is most of the download: a quiet pad loses little at the lowest quality. The
// effects are short, and their attacks need more.
constexpr float kMusicQuality = 0.0f;
constexpr float kEffectQuality = 0.3f;

constexpr SoundFile kFiles[] = {
    {"complete.ogg", kCompleteSeconds, false, kEffectQuality, &MakeComplete},
    {"complete_intro.ogg", kCompleteIntroSeconds, false, kEffectQuality, &MakeCompleteIntro},
    {"fail.ogg", kFailSeconds, false, kEffectQuality, &MakeFail},
    {"drop.ogg", kDropSeconds, false, kEffectQuality, &MakeDrop},
    {"land.ogg", kLandSeconds, false, kEffectQuality, &MakeLand},
    {"unscrew.ogg", kUnscrewSeconds, false, kEffectQuality, &MakeUnscrew},
    {"screw_in.ogg", kScrewInSeconds, false, kEffectQuality, &MakeScrewIn},
    {"background.ogg", kBackgroundSeconds, true, kMusicQuality, &MakeBackground},
};

}  // namespace

// The span views a static table, so it stays valid after the call.
std::span<const SoundFile> SoundFiles() { return kFiles; }

}  // namespace Zorvik::Brikolt::Synth
