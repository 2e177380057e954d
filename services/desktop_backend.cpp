/*
 * Imitates a remote configuration server from settings and one JSON file, and sends its
 * asynchronous answers through a single method, Answer. Values move in steps: the constructor
 * fills m_server, a successful Fetch copies it to m_fetched, Activate copies that to m_active, and
 * GetValue reads m_active with m_defaults behind it. Callers and answers share the changing state
 * under m_mutex, which must be free when Answer or a `done` callback is called, since both may
 * lock it again.
 */
#include "services/desktop_backend.h"

#include <array>
#include <optional>

#include "engine/json/json_file.h"
#include "engine/json/json_reader.h"
#include "engine/log.h"
#include "engine/runtime.h"

namespace Zorvik::Brikolt::Services {
namespace {

// The match is exact and case-sensitive, and the index becomes the enum value, so a table must
// list its names from value 0 without gaps: "Failure" at index 1 of kFetchStatusNames gives
// LastFetchStatus::Failure.
template <class E, std::size_t N>
std::optional<E> EnumByName(const nlohmann::json& value, const std::array<std::string_view, N>& names) {
    if (!value.is_string()) return std::nullopt;
    for (std::size_t i = 0; i < N; ++i) {
        if (value.get<std::string>() == names[i]) return static_cast<E>(i);
    }
    return std::nullopt;
}

template <std::size_t N>
std::string OneOf(const std::array<std::string_view, N>& names) {
    std::string text;
    for (std::size_t i = 0; i < N; ++i) text += (i ? ", " : "") + std::string(names[i]);
    return text;
}

constexpr std::array<std::string_view, 3> kTaskNames{"Completed", "Faulted", "Canceled"};
constexpr std::array<std::string_view, 3> kFetchStatusNames{"Success", "Failure", "Pending"};
constexpr std::array<std::string_view, 3> kReasonNames{"Invalid", "Throttled", "Error"};

}  // namespace

BackendSettings ParseBackendSettings(const nlohmann::json& json, std::string_view source,
                                     std::vector<std::string>& errors) {
    BackendSettings settings;
    if (!json.is_object()) {
        errors.push_back(std::string(source) + ": $: must be a JSON object; using the defaults");
        return settings;
    }
    auto fail = [&](const std::string& key, const std::string& expected) {
        errors.push_back(std::string(source) + ": " + Engine::Json::JsonKeyPath("$", key) + ": expected " + expected +
                         "; keeping the default");
    };
    auto readEnum = [&](const std::string& key, const auto& names, auto& field) {
        using E = std::remove_reference_t<decltype(field)>;
        if (auto parsed = EnumByName<E>(json.at(key), names)) {
            field = *parsed;
        } else {
            fail(key, "one of " + OneOf(names));
        }
    };
    auto readCount = [&](const std::string& key, auto& field, long long limit) {
        const nlohmann::json& v = json.at(key);
        // A value written as 1000.0 is a floating-point number and is refused. An unsigned value
        // too large for long long turns negative in the conversion, so the test against 0 catches
        // it.
        if (v.is_number_integer() && v.get<long long>() >= 0 && v.get<long long>() <= limit) {
            field = static_cast<std::remove_reference_t<decltype(field)>>(v.get<long long>());
        } else {
            fail(key, "a whole number from 0 to " + std::to_string(limit));
        }
    };
    for (const auto& [key, value] : json.items()) {
        if (key == "dependencyStatus") {
            readEnum(key, kDependencyStatusNames, settings.dependencyStatus);
        } else if (key == "dependencyDelayMs") {
            readCount(key, settings.dependencyDelayMs, 600000);
        } else if (key == "fetchTask") {
            readEnum(key, kTaskNames, settings.fetchTask);
        } else if (key == "lastFetchStatus") {
            readEnum(key, kFetchStatusNames, settings.lastFetchStatus);
        } else if (key == "failureReason") {
            readEnum(key, kReasonNames, settings.failureReason);
        } else if (key == "fetchDelayMs") {
            readCount(key, settings.fetchDelayMs, 600000);
        } else if (key == "throttledForSeconds") {
            // The count goes through a plain number because readCount casts to the field's own
            // type; it starts at the current value, so a refused entry writes the default 3600
            // back unchanged.
            long long seconds = settings.throttledFor.count();
            readCount(key, seconds, 31536000);
            settings.throttledFor = std::chrono::seconds(seconds);
        } else {
            errors.push_back(std::string(source) + ": " + Engine::Json::JsonKeyPath("$", key) +
                             ": unknown setting, ignored");
        }
    }
    return settings;
}

DesktopAnalyticsBackend::DesktopAnalyticsBackend(BackendSettings settings, const std::filesystem::path& dataDir,
                                                 Engine::ClockKind clock)
    : m_settings(settings), m_clock(clock) {
    const std::filesystem::path file = dataDir / "remote-config.json";
    std::error_code ec;
    // An empty dataDir would otherwise name a file in the working directory. The error_code
    // overload keeps exists() from throwing, and a failed check counts as no file.
    if (dataDir.empty() || !std::filesystem::exists(file, ec)) return;  // no remote values: an empty server
    auto refuse = [this](const std::string& why) {
        Engine::Log::Write(why + "; remote configuration fetches fail in this run (the file is left as it is)");
        m_serverBroken = true;
    };
    std::string error;
    const std::optional<nlohmann::json> values = Engine::LoadJsonFile(file, error);
    if (!values) {
        refuse(error);
        return;
    }
    if (!values->is_object()) {
        refuse(file.string() + ": $: must be a JSON object of remote values by name");
        return;
    }
    for (const auto& [key, value] : values->items()) m_server[key] = value;
}

DesktopAnalyticsBackend::~DesktopAnalyticsBackend() {
#ifndef __EMSCRIPTEN__
    std::vector<std::jthread> workers;
    {
        std::lock_guard lock(m_mutex);
        // The threads are moved out so the joins below run without the lock: a worker needs
        // m_mutex to leave its wait, and joining while holding it would deadlock.
        workers.swap(m_workers);
    }
    // Stops go to all these workers before the first join, so their waits end together; an answer
    // already past its stop test still runs to its end.
    for (std::jthread& worker : workers) worker.request_stop();
    workers.clear();  // joins
#endif
}

Engine::Async DesktopAnalyticsBackend::AnswerLater(std::weak_ptr<const bool> alive, int delayMs,
                                                   std::function<void()> answer) {
    co_await Engine::Delay{delayMs};
    // The answer may hold a raw `this`, so the weak pointer is tested after the wait, not before;
    // it expires when the back end and its m_alive are destroyed.
    if (!alive.expired()) answer();
}

// On a virtual clock at 90 seconds this gives 1970-01-01 00:01:30 UTC. It takes no lock, as Fetch
// calls it while holding m_mutex.
std::chrono::system_clock::time_point DesktopAnalyticsBackend::Now() const {
    Engine::Runtime* runtime = Engine::Runtime::Current();
    if (m_clock == Engine::ClockKind::Real || !runtime) return std::chrono::system_clock::now();
    return std::chrono::system_clock::time_point{} + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                                         std::chrono::duration<double>(runtime->Time().ClockTime()));
}

void DesktopAnalyticsBackend::Answer(int delayMs, std::function<void()> answer) {
#ifdef __EMSCRIPTEN__
    constexpr bool betweenFrames = true;
#else
    const bool betweenFrames = m_clock == Engine::ClockKind::Virtual;
#endif
    if (betweenFrames) {
        if (Engine::Runtime* runtime = Engine::Runtime::Current()) {
            runtime->RunAsync(AnswerLater(m_alive, delayMs, std::move(answer)));
            return;
        }
    }
#ifdef __EMSCRIPTEN__
    answer();  // no runtime to wait on: answer now rather than never
#else
    std::lock_guard lock(m_mutex);
    m_workers.emplace_back([this, delayMs, answer = std::move(answer)](std::stop_token stop) {
        if (delayMs > 0) {
            std::unique_lock wait(m_mutex);
            // The predicate is constantly false, so a spurious wake-up goes back to waiting and
            // only the timeout or a stop ends it. The wait releases m_mutex meanwhile, and the
            // scope frees it before the answer runs.
            m_wake.wait_for(wait, stop, std::chrono::milliseconds(delayMs), [] { return false; });
        }
        if (!stop.stop_requested()) answer();
    });
#endif
}

void DesktopAnalyticsBackend::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    Answer(m_settings.dependencyDelayMs,
           [status = m_settings.dependencyStatus, done = std::move(done)] { done(status); });
}

void DesktopAnalyticsBackend::SetLogLevel(BackendLogLevel level) {
    std::lock_guard lock(m_mutex);
    m_logLevel = level;
}

BackendLogLevel DesktopAnalyticsBackend::LogLevel() const {
    std::lock_guard lock(m_mutex);
    return m_logLevel;
}

void DesktopAnalyticsBackend::SetDefaults(RemoteValues defaults, std::function<void(TaskOutcome)> done) {
    {
        std::lock_guard lock(m_mutex);
        m_defaults = std::move(defaults);
    }
    Answer(0, [done = std::move(done)] { done(TaskOutcome::Completed); });
}

void DesktopAnalyticsBackend::Fetch(std::chrono::seconds cacheExpiration, std::function<void(TaskOutcome)> done) {
    {
        std::lock_guard lock(m_mutex);
        ++m_fetchCount;
        m_lastCacheExpiration = cacheExpiration;
        m_info.lastFetchStatus = LastFetchStatus::Pending;
    }
    Answer(m_settings.fetchDelayMs, [this, done = std::move(done)] {
        // The task outcome and the fetch status are set independently, so `done` can get Completed
        // while Info() reports Failure; a broken server overrides both.
        TaskOutcome outcome = m_settings.fetchTask;
        {
            std::lock_guard lock(m_mutex);
            const auto now = Now();
            if (m_serverBroken) {
                m_info.lastFetchStatus = LastFetchStatus::Failure;
                m_info.lastFetchFailureReason = FetchFailureReason::Error;
                outcome = TaskOutcome::Faulted;
            } else {
                m_info.lastFetchStatus = m_settings.lastFetchStatus;
                m_info.lastFetchFailureReason = m_settings.failureReason;
                // Values are copied on the fetch status alone, whatever the task outcome; other
                // statuses leave the earlier m_fetched in place.
                if (m_settings.lastFetchStatus == LastFetchStatus::Success) {
                    m_fetched = m_server;
                    m_info.fetchTime = now;
                } else if (m_settings.lastFetchStatus == LastFetchStatus::Failure &&
                           m_settings.failureReason == FetchFailureReason::Throttled) {
                    // With the default 3600 seconds, a throttled answer at virtual clock time 10
                    // seconds sets the end to 01:00:10.
                    m_info.throttledEndTime = now + m_settings.throttledFor;
                }
            }
        }
        done(outcome);
    });
}

FetchInfo DesktopAnalyticsBackend::Info() const {
    std::lock_guard lock(m_mutex);
    return m_info;
}

// Answers on separate threads have no fixed order, so an Activate meant to use a fetch must wait
// for that fetch's `done`.
void DesktopAnalyticsBackend::Activate(std::function<void(bool)> done) {
    Answer(0, [this, done = std::move(done)] {
        bool changed;
        {
            std::lock_guard lock(m_mutex);
            // Compared before the copy, so a second Activate without a new fetch answers false.
            // The set is replaced whole: a key gone from m_fetched falls back to its default.
            changed = m_active != m_fetched;
            m_active = m_fetched;
        }
        done(changed);
    });
}

// A value fetched but not yet activated is not seen here. A JSON null in m_active counts as found
// and hides the default.
std::optional<nlohmann::json> DesktopAnalyticsBackend::GetValue(const std::string& key) const {
    std::lock_guard lock(m_mutex);
    if (auto it = m_active.find(key); it != m_active.end()) return it->second;
    if (auto it = m_defaults.find(key); it != m_defaults.end()) return it->second;
    return std::nullopt;
}

int DesktopAnalyticsBackend::FetchCount() const {
    std::lock_guard lock(m_mutex);
    return m_fetchCount;
}

// Gives -1 second until the first Fetch.
std::chrono::seconds DesktopAnalyticsBackend::LastCacheExpiration() const {
    std::lock_guard lock(m_mutex);
    return m_lastCacheExpiration;
}

}  // namespace Zorvik::Brikolt::Services
