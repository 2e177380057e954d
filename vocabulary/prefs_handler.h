#pragma once
// The keys of every stored setting, the boolean helpers and the first-launch defaults.

#include <string_view>

#include "engine/component.h"

namespace Zorvik::Brikolt {

class PrefsHandler : public Engine::Component {
public:
    // Note the lower-case first letter of "currentLevel": stored files depend on it.
    static constexpr std::string_view CurrentLevel = "currentLevel";
    static constexpr std::string_view CurrentLevelNumber = "CurrentLevelNumber";
    static constexpr std::string_view CurrentLevelNumberForAd = "CurrentLevelNumberForAd";
    static constexpr std::string_view IsDefaultValuesInitialized = "IsDefaultValuesInitialized";
    static constexpr std::string_view IsSound = "IsSound";
    static constexpr std::string_view IsHaptics = "IsHaptics";
    static constexpr std::string_view FirstAdWatched = "FirstAdWatched";
    static constexpr std::string_view IsToNotShowTutorial = "IsToNotShowTutorial";
    static constexpr std::string_view HintPower = "HintPower";
    static constexpr std::string_view UndoPower = "UndoPower";

    /// Stores 1 for true, 0 for false.
    static void SetBool(std::string_view key, bool value);
    /// True when the stored integer (0 when absent) is not 0.
    [[nodiscard]] static bool GetBool(std::string_view key);
    /// Writes the first-launch defaults once per install; later launches change nothing.
    static void DefaultValuesInitialize();
};

}  // namespace Zorvik::Brikolt
