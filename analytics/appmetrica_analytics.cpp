/*
 * Turns reports into the revenue service's two forms: custom events with a JSON body and
 * ad-revenue records. ReportCustomEvent takes its body from GetJsonFromParams, which nests a flat
 * list of texts. Both ReportRevenue methods fill an AdRevenue record, using GetAdType for the kind
 * and PlacementFor for the optional placement, and do nothing on a null pointer. The body buffer
 * is static and shared, so bodies must not be built on two threads at once.
 */
#include "analytics/appmetrica_analytics.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include <nlohmann/json.hpp>

#include "services/service_registry.h"

using Zorvik::Brikolt::Services::RevenueAdType;

namespace {

// A text as a JSON string: quoted and escaped; texts without quote, backslash or control
// characters come out as they went in. Bytes that are not UTF-8 become U+FFFD.
std::string Quoted(const std::string& text) {
    // An indent of -1 keeps the text on one line. The library's default handler throws on invalid
    // UTF-8; replace lets the report go out instead.
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<std::string> PlacementFor(AppmetricaAnalytics::AdFormat format, std::string_view placementName) {
    // Gives no placement, rather than an empty one, when the name is empty or the format cannot
    // carry one: Interstitial with "LevelFail" gives "levelfail", Banner with the same name gives
    // nothing.
    if (placementName.empty() || !AppmetricaAnalytics::isValidPlacementName(format)) return std::nullopt;
    std::string lower(placementName);
    // Taking the character as unsigned matters, because tolower is undefined for negative values,
    // which plain char can hold for bytes above 127.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

}  // namespace

std::string NameOf(AppmetricaAnalytics::AdFormat format) {
    switch (format) {
        case AppmetricaAnalytics::AdFormat::Banner: return "Banner";
        case AppmetricaAnalytics::AdFormat::MREC: return "MREC";
        case AppmetricaAnalytics::AdFormat::Interstitial: return "Interstitial";
        case AppmetricaAnalytics::AdFormat::Rewarded: return "Rewarded";
        case AppmetricaAnalytics::AdFormat::AppOpen: return "AppOpen";
        case AppmetricaAnalytics::AdFormat::NativeAd: return "NativeAd";
    }
    return std::to_string(static_cast<std::int32_t>(format));
}

void AppmetricaAnalytics::ReportCustomEvent(AnalyticsType type, const std::vector<std::string>& data) {
    if (IsNullOrEmpty(data)) return;
    Zorvik::Brikolt::Services::Revenue().ReportEvent(NameOf(type), GetJsonFromParams(data));
}

std::string AppmetricaAnalytics::GetJsonFromParams(const std::vector<std::string>& data) {
    stringBuilder.clear();
    // An empty list must leave here: back() below needs an element, and size() - 1 would wrap to a
    // huge brace count.
    if (data.empty()) return stringBuilder;
    // Every text but the last opens an object and becomes its key. For a, b, c the loop writes
    // {"a":{"b": and then "c" and two closing braces complete {"a":{"b":"c"}}.
    for (std::size_t i = 0; i + 1 < data.size(); ++i) {
        stringBuilder += '{';
        stringBuilder += Quoted(data[i]);
        stringBuilder += ':';
    }
    stringBuilder += Quoted(data.back());
    stringBuilder.append(data.size() - 1, '}');
    return stringBuilder;
}

void AppmetricaAnalytics::ReportRevenue_Admob(const Zorvik::Brikolt::Services::AdValue* adValue, AdFormat format,
                                              std::string_view adUnit, std::string_view placementName) {
    if (!adValue) return;
    Zorvik::Brikolt::Services::AdRevenue record;
    record.revenue = MicrosToRevenue(adValue->valueMicros);
    record.currency = "USD";
    record.adType = GetAdType(format);
    record.adNetwork = "Admob_Native";
    record.adUnitId = adUnit;
    record.adPlacementName = PlacementFor(format, placementName);
    Zorvik::Brikolt::Services::Revenue().ReportAdRevenue(record);
}

void AppmetricaAnalytics::ReportRevenue_Applovin(const Zorvik::Brikolt::Services::ImpressionInfo* adInfo,
                                                 AdFormat format, std::string_view placementName) {
    if (!adInfo) return;
    Zorvik::Brikolt::Services::AdRevenue record;
    record.revenue = adInfo->revenue;
    record.currency = "USD";
    record.adType = GetAdType(format);
    record.adNetwork = adInfo->networkName;
    record.adUnitId = adInfo->adUnitIdentifier;
    record.adPlacementName = PlacementFor(format, placementName);
    Zorvik::Brikolt::Services::Revenue().ReportAdRevenue(record);
}

RevenueAdType AppmetricaAnalytics::GetAdType(AdFormat format) {
    switch (format) {
        case AdFormat::Banner: return RevenueAdType::Banner;
        case AdFormat::MREC: return RevenueAdType::Mrec;
        case AdFormat::Interstitial: return RevenueAdType::Interstitial;
        case AdFormat::Rewarded: return RevenueAdType::Rewarded;
        case AdFormat::NativeAd: return RevenueAdType::Native;
        // Leaves the switch to share the Other result with values outside the enum.
        case AdFormat::AppOpen: break;
    }
    return RevenueAdType::Other;
}

bool AppmetricaAnalytics::isValidPlacementName(AdFormat format) {
    return format == AdFormat::Interstitial || format == AdFormat::Rewarded;
}

double AppmetricaAnalytics::MicrosToRevenue(std::int64_t valueMicros) {
    // Single precision is visible in the result: 10000 micros give about 0.00999999978, not the
    // double nearest to 0.01. Dividing in double would change the reported figures.
    return static_cast<double>(static_cast<float>(valueMicros) / 1000000.0f);
}
