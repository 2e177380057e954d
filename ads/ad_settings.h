#pragma once
// Ad unit identifiers, SDK keys, the request keyword, consent test devices and the
// privacy-policy address: configuration in settings/ads.json, never written in code.

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

struct AdSettings {
    struct Mediation {
        std::string sdkKey;
        std::string interstitialAdUnitId;
        std::string rewardedAdUnitId;
        std::string bannerAdUnitId;
        std::string mRecAdUnitId;
    };
    struct Primary {
        std::string bannerID;
        std::string rectBannerID;
        std::string interstitialAdID;
        std::string rewardedAdID;
        std::string appOpenID;
        std::string requestKeyword;  ///< the one keyword put on every ad request
    };
    Mediation mediation;
    Primary primary;
    std::vector<std::string> consentTestDeviceIds;
};

/// Reads the settings from JSON. Each missing or mistyped entry adds one line to `errors`,
/// naming `source` and the entry's JSON path, and stays empty.
[[nodiscard]] AdSettings ParseAdSettings(const nlohmann::json& json, std::string_view source,
                                         std::vector<std::string>& errors);

/// Reads settings/ads.json; an unreadable file adds its one line to `errors` and gives empty
/// settings.
[[nodiscard]] AdSettings LoadAdSettings(std::vector<std::string>& errors);
