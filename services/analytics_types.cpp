/*
 * Turns the SDK value sets into their exact member names through one shared lookup, with a name
 * table for each enum; a table's order must match its enum's numbering.
 */
#include "services/analytics_types.h"

#include <array>
#include <string_view>

namespace Zorvik::Brikolt::Services {
namespace {

// An out-of-range value prints as its number, as the SDKs' own enum-to-text does.
template <std::size_t N, class E>
std::string Lookup(const std::array<std::string_view, N>& names, E value) {
    const auto index = static_cast<std::int32_t>(value);
    // The sign is tested before the cast to size_t, and N comes from the table, so both ends are
    // bounded: AdAction 5 gives "Request", while 7 and -1 give "7" and "-1".
    if (index >= 0 && static_cast<std::size_t>(index) < N) return std::string(names[static_cast<std::size_t>(index)]);
    return std::to_string(index);
}

// A new member needs its name at the same position here and a larger array size.
constexpr std::array<std::string_view, 4> kStatusNames{"Undefined", "Start", "Complete", "Fail"};
constexpr std::array<std::string_view, 7> kActionNames{"Undefined",      "Clicked", "Show",  "FailedShow",
                                                       "RewardReceived", "Request", "Loaded"};
constexpr std::array<std::string_view, 8> kEventTypeNames{"Undefined",    "Video",     "RewardedVideo", "Playable",
                                                          "Interstitial", "OfferWall", "Banner",        "AppOpen"};
constexpr std::array<std::string_view, 7> kRevenueAdTypeNames{"Native", "Banner",  "Rewarded", "Interstitial",
                                                              "Mrec",   "AppOpen", "Other"};

}  // namespace

std::string NameOf(ProgressionStatus status) { return Lookup(kStatusNames, status); }
std::string NameOf(AdAction action) { return Lookup(kActionNames, action); }
std::string NameOf(AdEventType type) { return Lookup(kEventTypeNames, type); }
std::string NameOf(RevenueAdType type) { return Lookup(kRevenueAdTypeNames, type); }

}  // namespace Zorvik::Brikolt::Services
