/*
 * Turns the ads settings JSON into an AdSettings and gathers every problem on the way instead of
 * stopping at the first. LoadAdSettings fetches the document through the engine and passes it to
 * ParseAdSettings, which walks a table of text entries and then the list of consent test devices.
 * Both append to the caller's error list and always return a usable value, so a caller learns of
 * trouble only from that list.
 */
#include "ads/ad_settings.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/assets.h"
#include "engine/json/json_reader.h"

AdSettings ParseAdSettings(const nlohmann::json& json, std::string_view source, std::vector<std::string>& errors) {
    AdSettings settings;
    // Pairs each JSON place with the field it fills, so a new text setting needs one more row
    // here. The pointers lead into the local settings, which must therefore outlive the loop
    // below.
    const std::pair<nlohmann::json::json_pointer, std::string*> texts[] = {
        {nlohmann::json::json_pointer("/mediation/sdkKey"), &settings.mediation.sdkKey},
        {nlohmann::json::json_pointer("/mediation/interstitialAdUnitId"), &settings.mediation.interstitialAdUnitId},
        {nlohmann::json::json_pointer("/mediation/rewardedAdUnitId"), &settings.mediation.rewardedAdUnitId},
        {nlohmann::json::json_pointer("/mediation/bannerAdUnitId"), &settings.mediation.bannerAdUnitId},
        {nlohmann::json::json_pointer("/mediation/mRecAdUnitId"), &settings.mediation.mRecAdUnitId},
        {nlohmann::json::json_pointer("/primary/bannerID"), &settings.primary.bannerID},
        {nlohmann::json::json_pointer("/primary/rectBannerID"), &settings.primary.rectBannerID},
        {nlohmann::json::json_pointer("/primary/interstitialAdID"), &settings.primary.interstitialAdID},
        {nlohmann::json::json_pointer("/primary/rewardedAdID"), &settings.primary.rewardedAdID},
        {nlohmann::json::json_pointer("/primary/appOpenID"), &settings.primary.appOpenID},
        {nlohmann::json::json_pointer("/primary/requestKeyword"), &settings.primary.requestKeyword},
    };
    // Messages name places as every settings file does: "$.consent.testDeviceIds[1]".
    auto fail = [&](const nlohmann::json::json_pointer& where, std::string_view what) {
        std::string path = "$";
        nlohmann::json::json_pointer walked;
        // Step by step along "/a/b/1" (the web's library has no split view).
        const std::string pointer = where.to_string();
        // For "/a/b/1" the steps start at 1, 3 and 5. The last search finds no slash, so the end
        // is clamped to the size, 6, and the next start, 7, ends the loop.
        for (std::size_t at = 1; at <= pointer.size();) {
            const std::size_t end = std::min(pointer.find('/', at), pointer.size());
            const std::string step = pointer.substr(at, end - at);
            // A step is written as an index only when its parent is an array in the document:
            // under a list, "1" becomes "[1]". The contains() test comes first because at() throws
            // on a missing place.
            const bool index = walked.empty() ? false : json.contains(walked) && json.at(walked).is_array();
            path = index ? path + "[" + step + "]" : Engine::Json::JsonKeyPath(path, step);
            walked /= step;
            at = end + 1;
        }
        errors.push_back(Engine::Json::FormatJsonError(source, path, what));
    };
    for (const auto& [where, field] : texts) {
        if (!json.contains(where)) {
            fail(where, "missing");
        } else if (const nlohmann::json& value = json.at(where); !value.is_string()) {
            fail(where, "expected text");
        } else {
            *field = value.get<std::string>();
        }
    }
    const nlohmann::json::json_pointer devices("/consent/testDeviceIds");
    if (!json.contains(devices)) {
        fail(devices, "missing");
    } else if (const nlohmann::json& list = json.at(devices); !list.is_array()) {
        fail(devices, "expected a list of texts");
    } else {
        for (std::size_t i = 0; i < list.size(); ++i) {
            // A bad entry is reported and skipped, so later ones move up: ["a", 5, "b"] yields two
            // ids and one error at index 1.
            if (list[i].is_string()) {
                settings.consentTestDeviceIds.push_back(list[i].get<std::string>());
            } else {
                fail(devices / i, "expected text");
            }
        }
    }
    return settings;
}

AdSettings LoadAdSettings(std::vector<std::string>& errors) {
    std::string error;
    const std::optional<nlohmann::json> json = Engine::LoadSettings("ads", error);
    // Parsing stops here, so an unreadable file is not also reported as a series of missing
    // entries.
    if (!json) {
        errors.push_back(error);
        return {};
    }
    return ParseAdSettings(*json, Engine::AssetPath("settings/ads.json").string(), errors);
}
