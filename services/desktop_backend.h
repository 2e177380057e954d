#pragma once
// Our analytics back end for the desktop. Its behaviour comes from settings, so every path of
// the game's start-up can be driven: the dependency answer, how a fetch ends, and how long it
// takes. The "server" is <data folder>/remote-config.json, read once when the back end is made.
// On the real clock answers come from worker threads, as a phone SDK's do; on the virtual
// clock they come between frames after the same delays in clock time, so a headless run is
// repeatable to the byte. The web has no threads: there answers always come between frames,
// after the same delays on the real clock.

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#ifndef __EMSCRIPTEN__
#include <thread>
#endif
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/clock.h"
#include "engine/routine.h"
#include "services/analytics_backend.h"

namespace Zorvik::Brikolt::Services {

struct BackendSettings {
    DependencyStatus dependencyStatus = DependencyStatus::Available;
    int dependencyDelayMs = 0;
    TaskOutcome fetchTask = TaskOutcome::Completed;
    LastFetchStatus lastFetchStatus = LastFetchStatus::Success;
    FetchFailureReason failureReason = FetchFailureReason::Invalid;
    int fetchDelayMs = 0;
    std::chrono::seconds throttledFor{3600};
};

/// Reads back-end settings (settings/remote-config-backend.json). Each bad or unknown entry
/// adds one line to `errors`, naming `source` and the entry, and keeps its default.
[[nodiscard]] BackendSettings ParseBackendSettings(const nlohmann::json& json, std::string_view source,
                                                   std::vector<std::string>& errors);

class DesktopAnalyticsBackend final : public IAnalyticsBackend {
public:
    /// Reads <dataDir>/remote-config.json now; a bad file is logged and every fetch then fails
    /// with reason Error. The file is only ever read.
    /// `clock` is the kind of the runtime the game runs on; a virtual clock needs that runtime
    /// current whenever a call is made.
    DesktopAnalyticsBackend(BackendSettings settings, const std::filesystem::path& dataDir,
                            Engine::ClockKind clock = Engine::ClockKind::Real);
    /// Stops waiting workers (their answers are dropped) and joins them.
    ~DesktopAnalyticsBackend() override;

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    void SetLogLevel(BackendLogLevel level) override;
    void SetDefaults(RemoteValues defaults, std::function<void(TaskOutcome)> done) override;
    void Fetch(std::chrono::seconds cacheExpiration, std::function<void(TaskOutcome)> done) override;
    [[nodiscard]] FetchInfo Info() const override;
    void Activate(std::function<void(bool)> done) override;
    [[nodiscard]] std::optional<nlohmann::json> GetValue(const std::string& key) const override;

    [[nodiscard]] BackendLogLevel LogLevel() const;
    /// Fetches asked for so far, and the cache expiration of the last one.
    [[nodiscard]] int FetchCount() const;
    [[nodiscard]] std::chrono::seconds LastCacheExpiration() const;

private:
    // Runs `answer` after `delayMs` (on a worker thread, or between frames on the virtual
    // clock), unless the back end goes first.
    void Answer(int delayMs, std::function<void()> answer);
    static Engine::Async AnswerLater(std::weak_ptr<const bool> alive, int delayMs, std::function<void()> answer);
    // Wall time on the real clock; on the virtual one, its clock time counted from the epoch.
    [[nodiscard]] std::chrono::system_clock::time_point Now() const;

    const BackendSettings m_settings;
    const Engine::ClockKind m_clock;
    const std::shared_ptr<const bool> m_alive = std::make_shared<const bool>(true);
    RemoteValues m_server;
    bool m_serverBroken = false;

    mutable std::mutex m_mutex;
    std::condition_variable_any m_wake;
    BackendLogLevel m_logLevel = BackendLogLevel::Info;
    RemoteValues m_defaults;
    RemoteValues m_fetched;
    RemoteValues m_active;
    FetchInfo m_info;
    int m_fetchCount = 0;
    std::chrono::seconds m_lastCacheExpiration{-1};
#ifndef __EMSCRIPTEN__
    std::vector<std::jthread> m_workers;  // last: joined before the state they touch goes
#endif
};

}  // namespace Zorvik::Brikolt::Services
