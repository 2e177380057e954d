#pragma once
// The revenue analytics service's side of the reporter: JSON bodies of custom events and the
// service's ad-revenue records.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "analytics/custom_event_type.h"
#include "services/ad_value.h"
#include "services/analytics_types.h"
#include "services/impression_info.h"

class AppmetricaAnalytics {
public:
    /// The ad kind a revenue report is about.
    enum class AdFormat : std::int32_t {
        Banner = 0,
        MREC = 1,
        Interstitial = 2,
        Rewarded = 3,
        AppOpen = 4,
        NativeAd = 5
    };

    AppmetricaAnalytics() = delete;

    /// Sends the custom event named after `type` with the body GetJsonFromParams(data); nothing
    /// when `data` is empty.
    static void ReportCustomEvent(AnalyticsType type, const std::vector<std::string>& data);
    /// One text gives a JSON string, two a one-member object, three an object nested in an
    /// object, and so on. Every text is escaped as JSON requires. Empty for an empty list.
    [[nodiscard]] static std::string GetJsonFromParams(const std::vector<std::string>& data);
    /// True when the list has no element.
    [[nodiscard]] static bool IsNullOrEmpty(const std::vector<std::string>& value) { return value.empty(); }

    /// The revenue record of a paid impression of the primary network; nothing when `adValue`
    /// is null.
    static void ReportRevenue_Admob(const Zorvik::Brikolt::Services::AdValue* adValue, AdFormat format,
                                    std::string_view adUnit, std::string_view placementName);
    /// The revenue record of a paid impression of the mediation SDK; nothing when `adInfo` is
    /// null.
    static void ReportRevenue_Applovin(const Zorvik::Brikolt::Services::ImpressionInfo* adInfo, AdFormat format,
                                       std::string_view placementName);
    /// Banner, MREC, Interstitial, Rewarded, NativeAd map to their kind; AppOpen and anything
    /// else to Other.
    [[nodiscard]] static Zorvik::Brikolt::Services::RevenueAdType GetAdType(AdFormat format);
    /// Only interstitials and rewarded videos carry a placement name.
    [[nodiscard]] static bool isValidPlacementName(AdFormat format);

    /// Micros to currency units, divided in single precision and widened, as every peer that
    /// compares these figures does.
    [[nodiscard]] static double MicrosToRevenue(std::int64_t valueMicros);

private:
    // Bodies are built one at a time in this one buffer (main thread only).
    static inline std::string stringBuilder;
};

/// The member name; a value outside the set gives its number.
[[nodiscard]] std::string NameOf(AppmetricaAnalytics::AdFormat format);
