#pragma once
// What a custom event of the revenue service is about; the member name is the event's name.

#include <cstdint>
#include <string>

enum class AnalyticsType : std::int32_t { Extras = 0, GameData = 1, AdsData = 2 };

/// The member name; a value outside the set gives its number.
[[nodiscard]] inline std::string NameOf(AnalyticsType type) {
    switch (type) {
        case AnalyticsType::Extras: return "Extras";
        case AnalyticsType::GameData: return "GameData";
        case AnalyticsType::AdsData: return "AdsData";
    }
    return std::to_string(static_cast<std::int32_t>(type));
}
