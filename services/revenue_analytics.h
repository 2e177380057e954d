#pragma once
// The revenue analytics service: custom events with a JSON body, and ad-revenue records.

#include <optional>
#include <string>
#include <string_view>

#include "services/analytics_types.h"

namespace Zorvik::Brikolt::Services {

/// One ad-revenue record; the placement name is left out when not set.
struct AdRevenue {
    double revenue = 0.0;
    std::string currency;
    RevenueAdType adType = RevenueAdType::Other;
    std::string adNetwork;
    std::string adUnitId;
    std::optional<std::string> adPlacementName;
};

class IRevenueAnalytics {
public:
    virtual ~IRevenueAnalytics() = default;
    /// A custom event; `json` is its body as JSON text.
    virtual void ReportEvent(std::string_view name, std::string_view json) = 0;
    /// Sends the record.
    virtual void ReportAdRevenue(const AdRevenue& record) = 0;
};

}  // namespace Zorvik::Brikolt::Services
