/*
 * Checks how backend settings are parsed and how DesktopAnalyticsBackend carries a fetch from
 * request to answer. Values come from remote-config.json in the data folder, and a fetch has to be
 * followed by Activate before GetValue shows them. On the real clock the answer arrives on another
 * thread, so those tests poll with WaitFor; on the virtual clock it arrives while the test runs
 * frames. Callbacks report through a FetchResult, which the tests also use to show that a
 * destroyed backend no longer answers.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/log.h"
#include "engine/runtime.h"
#include "services/desktop_backend.h"
#include "tests/services/temp_dir.h"

using namespace Zorvik::Brikolt::Services;
using Zorvik::Brikolt::Testing::ReadText;
using Zorvik::Brikolt::Testing::TempDir;
using Zorvik::Brikolt::Testing::WriteText;

namespace {

// Waits (real time) for a worker's answer.
template <class Done>
bool WaitFor(Done done) {
    // Up to 500 sleeps of 10 ms give the worker about 5 seconds. The condition is tested once more
    // after the loop, so an answer that lands during the last sleep still counts.
    for (int i = 0; i < 500 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return done();
}

// The fields are atomic because the callback may write them on a worker while the test thread
// polls.
struct FetchResult {
    std::atomic<bool> answered{false};
    std::atomic<TaskOutcome> outcome{TaskOutcome::Completed};
    std::atomic<std::thread::id> thread{};
};

// The callback keeps a reference to result, so result must live until the answer has come or the
// backend is gone.
void FetchInto(DesktopAnalyticsBackend& backend, FetchResult& result) {
    backend.Fetch(std::chrono::seconds(0), [&result](TaskOutcome outcome) {
        result.outcome = outcome;
        result.thread = std::this_thread::get_id();
        // Set last: a reader that sees answered as true also sees the outcome and thread stored
        // before it.
        result.answered = true;
    });
}

}  // namespace

TEST(BackendSettings, ReadsEveryEntryAndNamesEachBadOne) {
    std::vector<std::string> errors;
    const BackendSettings good =
        ParseBackendSettings(nlohmann::json::parse(R"({"dependencyStatus": "UnavilableMissing", "dependencyDelayMs": 5,
            "fetchTask": "Canceled", "lastFetchStatus": "Failure", "failureReason": "Throttled",
            "fetchDelayMs": 40, "throttledForSeconds": 90})"),
                             "backend.json", errors);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(good.dependencyStatus, DependencyStatus::UnavilableMissing);
    EXPECT_EQ(good.dependencyDelayMs, 5);
    EXPECT_EQ(good.fetchTask, TaskOutcome::Canceled);
    EXPECT_EQ(good.lastFetchStatus, LastFetchStatus::Failure);
    EXPECT_EQ(good.failureReason, FetchFailureReason::Throttled);
    EXPECT_EQ(good.fetchDelayMs, 40);
    EXPECT_EQ(good.throttledFor, std::chrono::seconds(90));

    // Each row pairs one faulty document with the start of the message it must produce.
    const struct {
        const char* json;
        const char* error;
    } bad[] = {
        {R"({"dependencyStatus": "Fine"})", "backend.json: $.dependencyStatus: expected one of Available, "},
        {R"({"fetchDelayMs": -1})", "backend.json: $.fetchDelayMs: expected a whole number from 0 to 600000"},
        {R"({"fetchDelayMs": 1.5})", "backend.json: $.fetchDelayMs: expected a whole number"},
        {R"({"lastFetchStatus": 0})", "backend.json: $.lastFetchStatus: expected one of Success, Failure, Pending"},
        {R"({"fetchTimeout": 3})", "backend.json: $.fetchTimeout: unknown setting, ignored"},
        {R"([1, 2])", "backend.json: $: must be a JSON object"},
    };
    for (const auto& c : bad) {
        std::vector<std::string> lines;
        const BackendSettings kept = ParseBackendSettings(nlohmann::json::parse(c.json), "backend.json", lines);
        // One fault gives exactly one message, with no follow-up errors.
        ASSERT_EQ(lines.size(), 1u) << c.json;
        // rfind with position 0 matches only at the start, so a row may leave off the tail of a
        // message, such as the names after "Available, ".
        EXPECT_EQ(lines[0].rfind(c.error, 0), 0u) << lines[0];
        EXPECT_EQ(kept.fetchDelayMs, 0) << "a bad entry keeps its default";
        EXPECT_EQ(kept.dependencyStatus, DependencyStatus::Available);
    }
}

TEST(DesktopBackend, AnswersFromAnotherThreadWithTheServersValues) {
    TempDir dir;
    // The file is written before the backend is made, because the constructor already looks at it.
    WriteText(dir.Path() / "remote-config.json", R"({"hint_price": 3, "theme": "night"})");
    DesktopAnalyticsBackend backend({}, dir.Path());
    FetchResult fetch;
    FetchInto(backend, fetch);
    ASSERT_TRUE(WaitFor([&] { return fetch.answered.load(); }));
    EXPECT_NE(fetch.thread.load(), std::this_thread::get_id());
    EXPECT_EQ(fetch.outcome.load(), TaskOutcome::Completed);
    EXPECT_EQ(backend.Info().lastFetchStatus, LastFetchStatus::Success);
    EXPECT_FALSE(backend.GetValue("theme")) << "fetched values wait for activation";

    // Activation also answers through a callback, so the test waits for it before reading values.
    std::atomic<bool> activated{false};
    backend.Activate([&](bool) { activated = true; });
    ASSERT_TRUE(WaitFor([&] { return activated.load(); }));
    EXPECT_EQ(backend.GetValue("theme"), nlohmann::json("night"));
    EXPECT_EQ(backend.GetValue("hint_price"), nlohmann::json(3));
    // Only the fetch is counted; the activation does not add to it.
    EXPECT_EQ(backend.FetchCount(), 1);
}

// Covers two kinds of bad file: text that is not JSON, since its closing brace is missing, and
// valid JSON that is an array instead of an object.
TEST(DesktopBackend, ABadRemoteConfigFileIsNamedLeftAloneAndFailsTheFetch) {
    const char* files[] = {R"({"theme": "night")", R"(["not", "an", "object"])"};
    for (const char* text : files) {
        TempDir dir;
        const std::filesystem::path file = dir.Path() / "remote-config.json";
        WriteText(file, text);
        // Capture has to start before the backend is built, as the complaint is logged during
        // construction.
        Engine::Log::Capture log;
        DesktopAnalyticsBackend backend({}, dir.Path());
        ASSERT_EQ(log.Lines().size(), 1u) << text;
        EXPECT_EQ(log.Lines()[0].rfind(file.string() + ": ", 0), 0u) << log.Lines()[0];

        FetchResult fetch;
        FetchInto(backend, fetch);
        ASSERT_TRUE(WaitFor([&] { return fetch.answered.load(); }));
        // FetchResult starts out as Completed, so Faulted can only have come from the callback.
        EXPECT_EQ(fetch.outcome.load(), TaskOutcome::Faulted);
        EXPECT_EQ(backend.Info().lastFetchStatus, LastFetchStatus::Failure);
        EXPECT_EQ(backend.Info().lastFetchFailureReason, FetchFailureReason::Error);
        EXPECT_EQ(ReadText(file), text);
    }
}

TEST(DesktopBackend, GoingAwayDropsAnAnswerStillOnItsWay) {
    TempDir dir;
    BackendSettings slow;
    slow.fetchDelayMs = 60000;
    // Declared outside the inner block so that it outlives the backend and can be checked after
    // the destructor has run.
    FetchResult fetch;
    const auto start = std::chrono::steady_clock::now();
    {
        DesktopAnalyticsBackend backend(slow, dir.Path());
        FetchInto(backend, fetch);
    }
    // The fetch would take 60 seconds, so finishing in under 5 shows that the destructor does not
    // sit out the delay.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << "the wait is cut short";
    EXPECT_FALSE(fetch.answered.load());
}

// On the virtual clock the answer comes between frames on the main thread, once its delay has
// passed in clock time: at the same frame on every run.
TEST(DesktopBackend, OnTheVirtualClockAnswersAtTheSameFrameOnTheMainThread) {
    // Plays the whole scenario with a new folder, runtime and backend, and returns the frame at
    // which the answer was seen. Nothing is shared between two calls, so equal results mean the
    // timing repeats.
    auto answeredAt = [] {
        TempDir dir;
        Engine::Runtime runtime(Engine::ClockKind::Virtual);
        BackendSettings settings;
        settings.fetchDelayMs = 250;
        DesktopAnalyticsBackend backend(settings, dir.Path(), Engine::ClockKind::Virtual);
        FetchResult fetch;
        FetchInto(backend, fetch);
        std::uint64_t frame = 0;
        double clock = 0;
        // The cap of 60 frames ends the loop if no answer comes; the check after it then reports
        // the failure.
        for (int i = 0; i < 60 && !fetch.answered; ++i) {
            runtime.RunFrame();
            frame = runtime.Time().FrameCount();
            clock = runtime.Time().ClockTime();
        }
        EXPECT_TRUE(fetch.answered.load());
        EXPECT_EQ(fetch.thread.load(), std::this_thread::get_id());
        // The answer must fall between 0.25 s and just under 0.25 + 2/60, about 0.283 s. The 1e-9
        // leaves room for floating-point rounding.
        EXPECT_GE(clock, 0.25 - 1e-9);
        EXPECT_LT(clock, 0.25 + 2.0 / 60);
        const auto sinceEpoch = backend.Info().fetchTime.time_since_epoch();
        EXPECT_NEAR(std::chrono::duration<double>(sinceEpoch).count(), clock, 1e-6) << "clock time, not the wall clock";
        return frame;
    };
    EXPECT_EQ(answeredAt(), answeredAt());
}

// The runtime outlives the backend here, so frames keep running after the backend is gone. At 60
// frames a second, 20 frames last about 0.33 s, well past the 100 ms delay, yet the callback must
// stay silent.
TEST(DesktopBackend, OnTheVirtualClockGoingAwayDropsAPendingAnswer) {
    TempDir dir;
    Engine::Runtime runtime(Engine::ClockKind::Virtual);
    FetchResult fetch;
    {
        BackendSettings settings;
        settings.fetchDelayMs = 100;
        DesktopAnalyticsBackend backend(settings, dir.Path(), Engine::ClockKind::Virtual);
        FetchInto(backend, fetch);
    }
    runtime.RunFrames(20);
    EXPECT_FALSE(fetch.answered.load());
}
