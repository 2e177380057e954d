/*
 * Follows the back end's start from the dependency check to the end of its one fetch, and checks
 * the status lines, readiness and outbox records along the way. BackendSettings script the
 * answers, which arrive on the back end's threads and wait in MainThreadQueue until a frame runs
 * them. Tests therefore run frames until the wanted lines or state appear, and several then let
 * things settle to show that nothing follows. ThreadLog keeps the thread of each line, so that
 * work done off the main thread is noticed.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <regex>
#include <thread>

#include "tests/analytics/analytics_rig.h"

using namespace Zorvik::Brikolt::Services;
using Zorvik::Brikolt::Testing::AnalyticsRig;
using Lines = std::vector<std::string>;

namespace {

struct RemoteConfiguration : Zorvik::Brikolt::Testing::CleanProcess {};

// Log lines, with the thread each was written on.
class ThreadLog {
public:
    ThreadLog() {
        // The sink is process-wide, so the one in place is kept and put back by the destructor. A
        // ThreadLog must outlive the rig that logs into it, so it has to be declared first.
        m_previous = Engine::Log::SetSink([this](std::string_view line, Engine::ObjectId) {
            // Lines may come from a back end thread while the test reads, so both vectors change
            // together under the lock and keep matching indexes.
            std::lock_guard lock(m_mutex);
            m_lines.emplace_back(line);
            m_threads.push_back(std::this_thread::get_id());
        });
    }
    ~ThreadLog() { Engine::Log::SetSink(std::move(m_previous)); }
    Lines Get() const {
        std::lock_guard lock(m_mutex);
        return m_lines;
    }
    bool AllOn(std::thread::id thread) const {
        std::lock_guard lock(m_mutex);
        return std::all_of(m_threads.begin(), m_threads.end(), [&](auto t) { return t == thread; });
    }

private:
    mutable std::mutex m_mutex;
    Lines m_lines;
    std::vector<std::thread::id> m_threads;
    Engine::Log::Sink m_previous;
};

BackendSettings Fetching(TaskOutcome task, LastFetchStatus status,
                         FetchFailureReason reason = FetchFailureReason::Invalid) {
    // The dependency status keeps its default, which lets the start succeed, so a case differs in
    // its fetch alone.
    BackendSettings settings;
    settings.fetchTask = task;
    settings.lastFetchStatus = status;
    settings.failureReason = reason;
    settings.fetchDelayMs = 5;
    return settings;
}

const char* const kDateTime = R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)";

}  // namespace

TEST_F(RemoteConfiguration, EveryUnavailableDependencyStopsTheBackEndWithOneLine) {
    const DependencyStatus statuses[] = {
        DependencyStatus::UnavailableDisabled,       DependencyStatus::UnavailableInvalid,
        DependencyStatus::UnavilableMissing,         DependencyStatus::UnavailablePermission,
        DependencyStatus::UnavailableUpdaterequired, DependencyStatus::UnavailableUpdating,
        DependencyStatus::UnavailableOther};
    for (DependencyStatus status : statuses) {
        // SetUp runs once for the whole loop, while readiness is static; without this a round
        // would start with the state of the one before.
        FirebaseManager::ResetForTesting();
        BackendSettings settings;
        settings.dependencyStatus = status;
        ThreadLog log;
        AnalyticsRig rig(/*showLogs=*/true, settings);
        ASSERT_TRUE(rig.RunUntil([&] { return !log.Get().empty(); })) << NameOf(status);
        rig.Settle();
        EXPECT_EQ(log.Get(), Lines{"Could not resolve all Firebase dependencies: " + NameOf(status)});
        EXPECT_EQ(rig.firebase->DependencyStatus(), status);
        EXPECT_FALSE(FirebaseManager::IsFirebaseInitialized());
        EXPECT_EQ(rig.Backend().FetchCount(), 0);
        EXPECT_TRUE(rig.Received("events").empty());
    }
    // The loop builds its expected text with NameOf itself, so one name is pinned as plain text
    // here.
    EXPECT_EQ(NameOf(DependencyStatus::UnavailableUpdating), "UnavailableUpdating");
}

// The task's outcome chooses the first line after the opening one, and the fetch status the
// second. A Failure with reason Invalid has no second line, so that case expects one.
TEST_F(RemoteConfiguration, EachWayAFetchEndsHasItsStatusLines) {
    const struct {
        const char* name;
        BackendSettings settings;
        Lines expected;  // after "Fetching data..."; regular expressions
    } cases[] = {
        {"success",
         Fetching(TaskOutcome::Completed, LastFetchStatus::Success),
         {R"(Fetch completed successfully!)",
          std::string(R"(Remote data loaded and ready \(last fetch time )") + kDateTime + R"(\)\.)"}},
        {"error",
         Fetching(TaskOutcome::Faulted, LastFetchStatus::Failure, FetchFailureReason::Error),
         {R"(Fetch encountered an error\.)", "Fetch failed for unknown reason"}},
        {"throttled",
         Fetching(TaskOutcome::Faulted, LastFetchStatus::Failure, FetchFailureReason::Throttled),
         {R"(Fetch encountered an error\.)", std::string("Fetch throttled until ") + kDateTime}},
        {"invalid",
         Fetching(TaskOutcome::Completed, LastFetchStatus::Failure, FetchFailureReason::Invalid),
         {"Fetch completed successfully!"}},
        {"pending",
         Fetching(TaskOutcome::Completed, LastFetchStatus::Pending),
         {"Fetch completed successfully!", R"(Latest Fetch call still pending\.)"}},
        {"cancelled",
         Fetching(TaskOutcome::Canceled, LastFetchStatus::Pending),
         {R"(Fetch canceled\.)", R"(Latest Fetch call still pending\.)"}},
    };
    for (const auto& c : cases) {
        FirebaseManager::ResetForTesting();
        ThreadLog log;
        AnalyticsRig rig(/*showLogs=*/true, c.settings);
        // One more for the opening line: three for success, two for invalid.
        const std::size_t wanted = 1 + c.expected.size();
        ASSERT_TRUE(rig.RunUntil([&] { return log.Get().size() >= wanted; })) << c.name;
        rig.Settle();  // nothing else may follow
        const Lines lines = log.Get();
        ASSERT_EQ(lines.size(), wanted) << c.name;
        EXPECT_EQ(lines[0], "Fetching data...") << c.name;
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            // regex_match must cover the whole line, so extra text before or after would fail.
            EXPECT_TRUE(std::regex_match(lines[i + 1], std::regex(c.expected[i]))) << c.name << ": " << lines[i + 1];
        }
        // Readiness comes from the dependency check, so a failed or canceled fetch does not take
        // it back.
        EXPECT_TRUE(FirebaseManager::IsFirebaseInitialized());
        EXPECT_EQ(rig.Backend().FetchCount(), 1) << "one fetch per run, no retry";
        EXPECT_EQ(rig.Backend().LastCacheExpiration(), std::chrono::seconds(0));
        EXPECT_EQ(rig.Backend().LogLevel(), BackendLogLevel::Verbose);
        EXPECT_TRUE(log.AllOn(std::this_thread::get_id())) << "answers are acted on on the main thread";
    }
}

TEST_F(RemoteConfiguration, ReadyTurnsOnCollectionAndActivatesTheFetchedValues) {
    BackendSettings settings;
    AnalyticsRig rig(/*showLogs=*/false, settings);
    Zorvik::Brikolt::Testing::WriteText(rig.DataDir() / "remote-config.json", "{}");  // read at start only: no effect
    ASSERT_TRUE(rig.BecomeReady());
    EXPECT_EQ(rig.firebase->DependencyStatus(), DependencyStatus::Available);
    // Compared whole and in order: collection is turned on before the user property is set.
    EXPECT_EQ(rig.Received("events"),
              (Lines{R"({"kind":"setAnalyticsCollectionEnabled","enabled":true})",
                     R"({"kind":"setUserProperty","name":"sign_up_method","property":"Google"})"}));
    EXPECT_EQ(rig.Backend().LogLevel(), BackendLogLevel::Error) << "quiet back end with the switch off";
}

TEST_F(RemoteConfiguration, AnswersWaitForTheMainThread) {
    BackendSettings settings;
    AnalyticsRig rig(/*showLogs=*/true, settings);
    // The dependency answer has come in on the back end's thread but no frame has run yet.
    for (int i = 0; i < 500 && Engine::MainThreadQueue::Pending() == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(Engine::MainThreadQueue::Pending(), 1u);
    EXPECT_FALSE(FirebaseManager::IsFirebaseInitialized());
    EXPECT_EQ(rig.firebase->DependencyStatus(), DependencyStatus::UnavailableOther);
    rig.Runtime().RunFrame();
    EXPECT_TRUE(FirebaseManager::IsFirebaseInitialized());
}

TEST_F(RemoteConfiguration, AnAnswerForAComponentThatIsGoneIsDropped) {
    BackendSettings settings;
    // Leaves time to destroy the component between the fetch request and its answer.
    settings.fetchDelayMs = 20;
    ThreadLog log;
    AnalyticsRig rig(/*showLogs=*/true, settings);
    ASSERT_TRUE(rig.RunUntil([&] { return rig.Backend().FetchCount() == 1; }));
    rig.Runtime().Destroy(*rig.firebase.Get());
    rig.Runtime().RunFrame();
    ASSERT_FALSE(rig.firebase.IsAlive());
    // Waits for the late answer to be queued; the frames after it hand it over, and the log must
    // still hold just the opening line.
    rig.RunUntil([&] { return Engine::MainThreadQueue::Pending() > 0; });
    rig.Runtime().RunFrames(3);
    EXPECT_EQ(log.Get(), Lines{"Fetching data..."});
}

TEST_F(RemoteConfiguration, WithTheSwitchOffNoStatusLineAppears) {
    // With the switch on this fetch would log three lines, the opening one and two about the
    // error.
    BackendSettings settings = Fetching(TaskOutcome::Faulted, LastFetchStatus::Failure, FetchFailureReason::Error);
    ThreadLog log;
    AnalyticsRig rig(/*showLogs=*/false, settings);
    ASSERT_TRUE(rig.BecomeReady());
    // BecomeReady returns once the fetch has been asked for, so the answer still needs time to
    // arrive.
    rig.Settle();
    EXPECT_TRUE(log.Get().empty());
}
