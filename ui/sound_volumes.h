#pragma once
// The player's music and effects volumes, set with the settings panel's sliders: slider values
// 0..1 kept as whole percents under keys of their own ("MusicVolume", "EffectsVolume"; absent:
// full), beside the sound switch, which still silences everything.

#include <string_view>

class SoundManager;

namespace Zorvik::Brikolt::SoundVolumes {

inline constexpr std::string_view MusicKey = "MusicVolume";
inline constexpr std::string_view EffectsKey = "EffectsVolume";

/// The stored volume under `key`, 0..1. A stored value outside 0..100 is named in one log line
/// and read as the nearer end; the store keeps it until the player sets the volume.
[[nodiscard]] float Stored(std::string_view key);
/// Keeps `value` (0..1) under `key`; writes only when the stored percent changes.
void Store(std::string_view key, float value);
/// Gives the mixer the stored volumes.
void Apply(SoundManager& sound);

}  // namespace Zorvik::Brikolt::SoundVolumes
