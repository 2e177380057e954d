#pragma once
// The attribution service: ad-revenue records.

#include <optional>
#include <string>

namespace Zorvik::Brikolt::Services {

/// One ad-revenue record; network and unit are optional and left out when not set.
struct AttributionAdRevenue {
    std::string source;  ///< which SDK the revenue came through, e.g. "admob_sdk"
    double revenue = 0.0;
    std::string currency;
    std::optional<std::string> network;
    std::optional<std::string> unit;
};

class IAttribution {
public:
    virtual ~IAttribution() = default;
    /// Sends the record.
    virtual void TrackAdRevenue(const AttributionAdRevenue& record) = 0;
};

}  // namespace Zorvik::Brikolt::Services
