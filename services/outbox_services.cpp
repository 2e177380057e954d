/*
 * Records each analytics call as one line in the outbox of its service. The methods gather their
 * arguments by name into an ordered JSON object, with enumerations turned into text by NameOf, and
 * pass it to Outbox::Append, which adds the number and kind. MakeOutboxServices hands one folder
 * to all four services, so they share its numbering and stop recording together when a write
 * fails.
 */
#include "services/outbox_services.h"

namespace Zorvik::Brikolt::Services {

using Json = nlohmann::ordered_json;

// Without arguments the line holds just its number and kind, such as
// {"seq":1,"kind":"initialize"}.
void OutboxProgression::Initialize() { m_outbox.Append("initialize"); }

void OutboxProgression::ProgressionEvent(ProgressionStatus status, std::string_view progression) {
    m_outbox.Append("progressionEvent", Json{{"status", NameOf(status)}, {"progression", progression}});
}

void OutboxProgression::AdEvent(AdAction action, AdEventType type, std::string_view adSdkName,
                                std::string_view placement) {
    m_outbox.Append(
        "adEvent",
        Json{{"action", NameOf(action)}, {"adType", NameOf(type)}, {"adSdkName", adSdkName}, {"placement", placement}});
}

void OutboxEvents::SetAnalyticsCollectionEnabled(bool enabled) {
    m_outbox.Append("setAnalyticsCollectionEnabled", Json{{"enabled", enabled}});
}

void OutboxEvents::SetUserProperty(std::string_view name, std::string_view property) {
    m_outbox.Append("setUserProperty", Json{{"name", name}, {"property", property}});
}

// Leaves out the parameters key, whereas the overload below writes it even for an empty span, as
// [].
void OutboxEvents::LogEvent(std::string_view name) { m_outbox.Append("logEvent", Json{{"name", name}}); }

void OutboxEvents::LogEvent(std::string_view name, std::span<const EventParameter> parameters) {
    // An array of name and value pairs keeps the caller's order and lets a name occur twice, which
    // an object keyed by name would not.
    Json list = Json::array();
    for (const EventParameter& p : parameters) {
        // The parentheses matter: Json{v} could wrap the value in a one-element array.
        Json value = std::visit([](const auto& v) { return Json(v); }, p.value);
        list.push_back(Json{{"name", p.name}, {"value", std::move(value)}});
    }
    m_outbox.Append("logEvent", Json{{"name", name}, {"parameters", std::move(list)}});
}

void OutboxAttribution::TrackAdRevenue(const AttributionAdRevenue& record) {
    Json arguments{{"source", record.source}, {"revenue", record.revenue}, {"currency", record.currency}};
    // An unset optional leaves its key out, so a reader can tell it from an empty text.
    if (record.network) arguments["network"] = *record.network;
    if (record.unit) arguments["unit"] = *record.unit;
    m_outbox.Append("trackAdRevenue", arguments);
}

void OutboxRevenue::ReportEvent(std::string_view name, std::string_view json) {
    // The body is stored as text and not parsed, so {"a":1} is written as "{\"a\":1}".
    m_outbox.Append("reportEvent", Json{{"name", name}, {"json", json}});
}

void OutboxRevenue::ReportAdRevenue(const AdRevenue& record) {
    Json arguments{{"revenue", record.revenue},
                   {"currency", record.currency},
                   {"adType", NameOf(record.adType)},
                   {"adNetwork", record.adNetwork},
                   {"adUnitId", record.adUnitId}};
    if (record.adPlacementName) arguments["adPlacementName"] = *record.adPlacementName;
    m_outbox.Append("reportAdRevenue", arguments);
}

AnalyticsServices MakeOutboxServices(const std::filesystem::path& dataDir) {
    auto folder = std::make_shared<OutboxFolder>(dataDir);
    // The backend slot stays empty, so Backend() falls back to NullBackend while this set is
    // installed.
    AnalyticsServices services;
    services.progression = std::make_shared<OutboxProgression>(folder);
    services.events = std::make_shared<OutboxEvents>(folder);
    services.attribution = std::make_shared<OutboxAttribution>(folder);
    services.revenue = std::make_shared<OutboxRevenue>(folder);
    return services;
}

}  // namespace Zorvik::Brikolt::Services
