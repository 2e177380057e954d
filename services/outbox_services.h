#pragma once
// The desktop analytics services: each writes every call it receives to its own outbox,
// one line per call, with the call's kind and every argument by name:
//   progression.jsonl  initialize | progressionEvent{status, progression}
//                      | adEvent{action, adType, adSdkName, placement}
//   events.jsonl       setAnalyticsCollectionEnabled{enabled} | setUserProperty{name, property}
//                      | logEvent{name[, parameters: [{name, value}...]]}
//   attribution.jsonl  trackAdRevenue{source, revenue, currency[, network][, unit]}
//   revenue.jsonl      reportEvent{name, json}
//                      | reportAdRevenue{revenue, currency, adType, adNetwork, adUnitId[, adPlacementName]}
// Enumerations are written by member name; texts as JSON strings; doubles as JSON numbers.

#include <filesystem>
#include <memory>

#include "services/outbox.h"
#include "services/service_registry.h"

namespace Zorvik::Brikolt::Services {

class OutboxProgression final : public IProgressionAnalytics {
public:
    explicit OutboxProgression(std::shared_ptr<OutboxFolder> folder) : m_outbox(std::move(folder), "progression") {}
    void Initialize() override;
    void ProgressionEvent(ProgressionStatus status, std::string_view progression) override;
    void AdEvent(AdAction action, AdEventType type, std::string_view adSdkName, std::string_view placement) override;

private:
    Outbox m_outbox;
};

class OutboxEvents final : public IEventAnalytics {
public:
    explicit OutboxEvents(std::shared_ptr<OutboxFolder> folder) : m_outbox(std::move(folder), "events") {}
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void SetUserProperty(std::string_view name, std::string_view property) override;
    void LogEvent(std::string_view name) override;
    void LogEvent(std::string_view name, std::span<const EventParameter> parameters) override;

private:
    Outbox m_outbox;
};

class OutboxAttribution final : public IAttribution {
public:
    explicit OutboxAttribution(std::shared_ptr<OutboxFolder> folder) : m_outbox(std::move(folder), "attribution") {}
    void TrackAdRevenue(const AttributionAdRevenue& record) override;

private:
    Outbox m_outbox;
};

class OutboxRevenue final : public IRevenueAnalytics {
public:
    explicit OutboxRevenue(std::shared_ptr<OutboxFolder> folder) : m_outbox(std::move(folder), "revenue") {}
    void ReportEvent(std::string_view name, std::string_view json) override;
    void ReportAdRevenue(const AdRevenue& record) override;

private:
    Outbox m_outbox;
};

/// The four outbox services of one data folder, sharing its numbering (no back end).
[[nodiscard]] AnalyticsServices MakeOutboxServices(const std::filesystem::path& dataDir);

}  // namespace Zorvik::Brikolt::Services
