#pragma once
// The value sets the analytics SDKs take. Member names are part of the wire format: reports
// build event names out of them, so NameOf spells them exactly.

#include <cstdint>
#include <string>

namespace Zorvik::Brikolt::Services {

/// Status of a progression report.
enum class ProgressionStatus : std::int32_t { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };

/// What happened to an ad, for the progression service's ad event.
enum class AdAction : std::int32_t {
    Undefined = 0,
    Clicked = 1,
    Show = 2,
    FailedShow = 3,
    RewardReceived = 4,
    Request = 5,
    Loaded = 6
};

/// The kind of ad, for the progression service's ad event.
enum class AdEventType : std::int32_t {
    Undefined = 0,
    Video = 1,
    RewardedVideo = 2,
    Playable = 3,
    Interstitial = 4,
    OfferWall = 5,
    Banner = 6,
    AppOpen = 7
};

/// The ad kind of the revenue service's ad-revenue record.
enum class RevenueAdType : std::int32_t {
    Native = 0,
    Banner = 1,
    Rewarded = 2,
    Interstitial = 3,
    Mrec = 4,
    AppOpen = 5,
    Other = 6
};

/// The member name; a value outside the set gives its number in decimal.
[[nodiscard]] std::string NameOf(ProgressionStatus status);
[[nodiscard]] std::string NameOf(AdAction action);
[[nodiscard]] std::string NameOf(AdEventType type);
[[nodiscard]] std::string NameOf(RevenueAdType type);

}  // namespace Zorvik::Brikolt::Services
