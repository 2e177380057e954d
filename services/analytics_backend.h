#pragma once
// The analytics back end behind the event analytics service, with its remote configuration.
// Every asynchronous answer may come from any thread; whoever acts on it moves it to the main
// thread first.

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Zorvik::Brikolt::Services {

/// Member names as the back end spells them (typo included): they appear in log lines.
enum class DependencyStatus : std::int32_t {
    Available = 0,
    UnavailableDisabled = 1,
    UnavailableInvalid = 2,
    UnavilableMissing = 3,
    UnavailablePermission = 4,
    UnavailableUpdaterequired = 5,
    UnavailableUpdating = 6,
    UnavailableOther = 7
};

enum class LastFetchStatus : std::int32_t { Success = 0, Failure = 1, Pending = 2 };
enum class FetchFailureReason : std::int32_t { Invalid = 0, Throttled = 1, Error = 2 };

/// How an asynchronous task ended.
enum class TaskOutcome : std::int32_t { Completed = 0, Faulted = 1, Canceled = 2 };

enum class BackendLogLevel : std::int32_t { Verbose = 0, Debug = 1, Info = 2, Warning = 3, Error = 4, Assert = 5 };

/// What the remote configuration knows about its last fetch.
struct FetchInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    std::chrono::system_clock::time_point throttledEndTime;
    std::chrono::system_clock::time_point fetchTime;
};

/// Remote values by name.
using RemoteValues = std::map<std::string, nlohmann::json>;

class IAnalyticsBackend {
public:
    virtual ~IAnalyticsBackend() = default;
    /// Checks (and where it can, fixes) what the back end needs; answers once.
    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
    /// How much the back end itself logs.
    virtual void SetLogLevel(BackendLogLevel level) = 0;
    /// Registers the values used before anything is fetched; answers once.
    virtual void SetDefaults(RemoteValues defaults, std::function<void(TaskOutcome)> done) = 0;
    /// Fetches remote values, serving from cache only when they are younger than `cacheExpiration`.
    virtual void Fetch(std::chrono::seconds cacheExpiration, std::function<void(TaskOutcome)> done) = 0;
    /// The state of the last fetch.
    [[nodiscard]] virtual FetchInfo Info() const = 0;
    /// Makes the fetched values the active ones; answers with whether anything changed.
    virtual void Activate(std::function<void(bool)> done) = 0;
    /// The active value of `key`, or none.
    [[nodiscard]] virtual std::optional<nlohmann::json> GetValue(const std::string& key) const = 0;
};

/// Member names of DependencyStatus, by value.
inline constexpr std::array<std::string_view, 8> kDependencyStatusNames{
    "Available",           "UnavailableDisabled",   "UnavailableInvalid",
    "UnavilableMissing",   "UnavailablePermission", "UnavailableUpdaterequired",
    "UnavailableUpdating", "UnavailableOther"};

/// The member name; a value outside the set gives its number.
[[nodiscard]] std::string NameOf(DependencyStatus status);

/// A point in time as status lines print it: "YYYY-MM-DD HH:MM:SS", UTC.
[[nodiscard]] std::string DateTimeText(std::chrono::system_clock::time_point when);

}  // namespace Zorvik::Brikolt::Services
