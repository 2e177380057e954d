#pragma once
// How our test ad network behaves, unit by unit: settings/test-ad-network.json. Every path an
// ad SDK can take (fill, no fill, error, timeout, a failed show, an expired ad, revenue) can be
// scripted here, so the game's ad code can be played through each of them.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/ad_value.h"

namespace Zorvik::Brikolt::Services {

/// How one load of an ad unit ends.
enum class LoadOutcome { Fill, NoFill, Error, Timeout, Empty };

struct AdError {
    int code = 0;
    std::string message;
};

struct AdUnitScript {
    /// Outcomes of successive loads, the last one repeating; empty: fill with `fillRate`, else no fill.
    std::vector<LoadOutcome> script;
    double fillRate = 1.0;
    double latencySeconds = 0.5;
    /// A load that times out answers after this long.
    double timeoutSeconds = 8.0;
    AdError error{0, "Internal error."};
    /// When set, every show of this unit fails with it.
    std::optional<AdError> showError;
    /// Paid value of each impression.
    AdValue paid{1500, "USD", AdValue::Precision::Estimated};
    /// A loaded ad can no longer be shown this long after it loaded; 0: never expires.
    double expirySeconds = 0.0;
    /// A rewarded video's length; an interstitial's close button shows after this long.
    double durationSeconds = 5.0;
    /// The network the mediation SDK names as the one that served an impression.
    std::string networkName = "Brikolt Test Network";
};

enum class ConsentStatus : std::int32_t { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
enum class DebugGeography : std::int32_t { Disabled = 0, EEA = 1, NotEEA = 2 };

struct ConsentSettings {
    /// The status before the player has answered (an answer is stored and wins).
    ConsentStatus status = ConsentStatus::Required;
    bool formAvailable = true;
    /// Where the network pretends the device is when the game names no debug geography.
    DebugGeography geography = DebugGeography::EEA;
    std::optional<AdError> updateError;
    std::optional<AdError> formLoadError;
    double latencySeconds = 0.2;
};

struct MemorySettings {
    /// The phone OS level the figures claim; the game measures only on the levels it knows.
    int apiLevel = 33;
    /// The heap limit of a phone app, bytes (the desktop has none of its own).
    std::int64_t heapLimitBytes = 512LL * 1024 * 1024;
};

struct NetworkSettings {
    double initLatencySeconds = 0.5;
    std::uint32_t seed = 1;
    AdUnitScript defaults;
    std::map<std::string, AdUnitScript> units;
    ConsentSettings consent;
    MemorySettings memory;

    /// The script of `unit`, else the defaults.
    [[nodiscard]] const AdUnitScript& Unit(const std::string& unit) const;
};

/// Reads the settings; each bad entry adds one line to `errors`, naming `source` and the
/// entry's JSON path, and keeps its default.
[[nodiscard]] NetworkSettings ParseNetworkSettings(const nlohmann::json& json, std::string_view source,
                                                   std::vector<std::string>& errors);
/// Reads settings/test-ad-network.json; an unreadable file adds its line and gives defaults.
[[nodiscard]] NetworkSettings LoadNetworkSettings(std::vector<std::string>& errors);

[[nodiscard]] std::string NameOf(LoadOutcome outcome);
[[nodiscard]] std::string NameOf(ConsentStatus status);

}  // namespace Zorvik::Brikolt::Services
