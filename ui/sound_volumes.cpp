/*
 * Converts between slider values of 0..1 and stored whole percents, and hands the stored pair to
 * the sound manager, which calls Apply as it starts.
 */
#include "ui/sound_volumes.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/log.h"
#include "engine/store/prefs.h"
#include "ui/sound_manager.h"

namespace Zorvik::Brikolt::SoundVolumes {
namespace {
constexpr int kFull = 100;
}  // namespace

float Stored(std::string_view key) {
    const int percent = Engine::Prefs::GetInt(key, kFull);
    // A stored 130 is logged and becomes 100, which returns 1.0.
    const int usable = std::clamp(percent, 0, kFull);
    if (usable != percent) {
        Engine::Log::Write("prefs: " + std::string(key) + " is " + std::to_string(percent) + ", not 0..100; using " +
                           std::to_string(usable));
    }
    return static_cast<float>(usable) / kFull;
}

void Store(std::string_view key, float value) {
    const int percent = static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * kFull));
    // A value of 0.456 arrives here as 46. The default of -1 cannot equal a percent, so an absent
    // key is written even at full volume.
    if (Engine::Prefs::GetInt(key, -1) != percent) Engine::Prefs::SetInt(key, percent);
}

void Apply(SoundManager& sound) {
    sound.SetMixerMusicVolume(Stored(MusicKey));
    sound.SetMixerSoundVolume(Stored(EffectsKey));
}

}  // namespace Zorvik::Brikolt::SoundVolumes
