#pragma once
// The analytics services of the process, as the phone SDKs' shared instances are. Callers
// reach them from anywhere; an empty slot quietly drops every call, so code and tests that
// install nothing just work.

#include <memory>

#include "services/analytics_backend.h"
#include "services/attribution.h"
#include "services/event_analytics.h"
#include "services/progression_analytics.h"
#include "services/revenue_analytics.h"

namespace Zorvik::Brikolt::Services {

/// One set of services; any of them may be left empty.
struct AnalyticsServices {
    std::shared_ptr<IProgressionAnalytics> progression;
    std::shared_ptr<IEventAnalytics> events;
    std::shared_ptr<IAttribution> attribution;
    std::shared_ptr<IRevenueAnalytics> revenue;
    std::shared_ptr<IAnalyticsBackend> backend;
};

/// Installs a set of services for its lifetime, then puts back what was there before.
/// Main thread only.
class ServicesScope {
public:
    explicit ServicesScope(AnalyticsServices services);
    ~ServicesScope();
    ServicesScope(const ServicesScope&) = delete;
    ServicesScope& operator=(const ServicesScope&) = delete;

private:
    AnalyticsServices m_previous;
};

/// The installed service, or one that drops every call.
[[nodiscard]] IProgressionAnalytics& Progression();
[[nodiscard]] IEventAnalytics& Events();
[[nodiscard]] IAttribution& Attribution();
[[nodiscard]] IRevenueAnalytics& Revenue();
/// The installed back end, or one that never answers and holds no values.
[[nodiscard]] IAnalyticsBackend& Backend();

}  // namespace Zorvik::Brikolt::Services
