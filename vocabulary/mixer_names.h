#pragma once
// The mixer's exposed parameters and snapshots as the game names them; their levels are in
// settings/audio.json.

#include <string_view>

namespace Zorvik::Brikolt::MixerNames {

inline constexpr std::string_view MasterVolume = "MasterVolume";
inline constexpr std::string_view SfxVolume = "SFXVolume";
inline constexpr std::string_view BgVolume = "BGVolume";
inline constexpr std::string_view SfxSnapshot = "SFX";        ///< a one-shot plays: the music steps back
inline constexpr std::string_view BgPlaySnapshot = "BGPlay";  ///< the resting state

}  // namespace Zorvik::Brikolt::MixerNames
