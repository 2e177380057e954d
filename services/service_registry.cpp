/*
 * Holds the installed set of analytics services and hands out references to its members.
 * ServicesScope swaps its own set in and puts the former one back when destroyed, so nested scopes
 * must end in reverse order. The accessors look up their slot on each call and fall back to a
 * do-nothing object when it is empty, so callers need no null check but should not keep a
 * reference beyond the scope that owns the service.
 */
#include "services/service_registry.h"

#include <utility>

namespace Zorvik::Brikolt::Services {
namespace {

AnalyticsServices& Current() {
    // Built on first use, so it is ready even for a caller that runs during static initialization.
    static AnalyticsServices services;
    return services;
}

struct NullProgression final : IProgressionAnalytics {
    void Initialize() override {}
    void ProgressionEvent(ProgressionStatus, std::string_view) override {}
    void AdEvent(AdAction, AdEventType, std::string_view, std::string_view) override {}
};

struct NullEvents final : IEventAnalytics {
    void SetAnalyticsCollectionEnabled(bool) override {}
    void SetUserProperty(std::string_view, std::string_view) override {}
    void LogEvent(std::string_view) override {}
    void LogEvent(std::string_view, std::span<const EventParameter>) override {}
};

struct NullAttribution final : IAttribution {
    void TrackAdRevenue(const AttributionAdRevenue&) override {}
};

struct NullRevenue final : IRevenueAnalytics {
    void ReportEvent(std::string_view, std::string_view) override {}
    void ReportAdRevenue(const AdRevenue&) override {}
};

// Never answering matches a back end that is not there: nothing downstream starts.
struct NullBackend final : IAnalyticsBackend {
    void CheckAndFixDependencies(std::function<void(DependencyStatus)>) override {}
    void SetLogLevel(BackendLogLevel) override {}
    void SetDefaults(RemoteValues, std::function<void(TaskOutcome)>) override {}
    void Fetch(std::chrono::seconds, std::function<void(TaskOutcome)>) override {}
    FetchInfo Info() const override { return {}; }
    void Activate(std::function<void(bool)>) override {}
    std::optional<nlohmann::json> GetValue(const std::string&) const override { return std::nullopt; }
};

template <class Null, class Interface>
Interface& OrNull(const std::shared_ptr<Interface>& service) {
    // One object per instantiation serves all callers, which works because the Null types hold no
    // state.
    static Null null;
    // Both branches are lvalues, so this yields a reference to the object itself and copies
    // nothing.
    return service ? *service : null;
}

}  // namespace

ServicesScope::ServicesScope(AnalyticsServices services) : m_previous(std::exchange(Current(), std::move(services))) {}

ServicesScope::~ServicesScope() {
    // Take ours out before dropping it, so a back end shutting down sees the old set installed.
    AnalyticsServices ours = std::exchange(Current(), std::move(m_previous));
}

IProgressionAnalytics& Progression() { return OrNull<NullProgression>(Current().progression); }
IEventAnalytics& Events() { return OrNull<NullEvents>(Current().events); }
IAttribution& Attribution() { return OrNull<NullAttribution>(Current().attribution); }
IRevenueAnalytics& Revenue() { return OrNull<NullRevenue>(Current().revenue); }
IAnalyticsBackend& Backend() { return OrNull<NullBackend>(Current().backend); }

}  // namespace Zorvik::Brikolt::Services
