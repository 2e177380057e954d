#pragma once
// The progression analytics service: level progression and ad events.

#include <string_view>

#include "services/analytics_types.h"

namespace Zorvik::Brikolt::Services {

class IProgressionAnalytics {
public:
    virtual ~IProgressionAnalytics() = default;
    /// Starts the service; reports made before are still accepted.
    virtual void Initialize() = 0;
    /// A progression report: `progression` names the level, e.g. "Level5".
    virtual void ProgressionEvent(ProgressionStatus status, std::string_view progression) = 0;
    /// An ad report: what happened, to which kind of ad, through which SDK, where.
    virtual void AdEvent(AdAction action, AdEventType type, std::string_view adSdkName, std::string_view placement) = 0;
};

}  // namespace Zorvik::Brikolt::Services
