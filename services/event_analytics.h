#pragma once
// The event analytics service: named events with or without named parameters.

#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace Zorvik::Brikolt::Services {

/// One named parameter of an event; its value is a text or a double.
struct EventParameter {
    std::string name;
    std::variant<std::string, double> value;
};

class IEventAnalytics {
public:
    virtual ~IEventAnalytics() = default;
    /// Turns collection on or off for this installation.
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    /// Tags every later event with a user property.
    virtual void SetUserProperty(std::string_view name, std::string_view property) = 0;
    /// An event without parameters.
    virtual void LogEvent(std::string_view name) = 0;
    /// An event with parameters, kept in the given order.
    virtual void LogEvent(std::string_view name, std::span<const EventParameter> parameters) = 0;
};

}  // namespace Zorvik::Brikolt::Services
