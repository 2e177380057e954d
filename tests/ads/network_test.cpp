/*
 * Checks the test ad network by itself, without a scene: how its settings are read, how the
 * phone's memory figures are taken from a meminfo text, and when its ads load and expire. Time
 * moves only through Update, and answers reach their callbacks when the main-thread queue is
 * drained, so a test settles both by hand and can stop just short of a limit.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/main_thread_queue.h"
#include "services/ad_network/memory_figures.h"
#include "services/ad_network/test_ad_network.h"
#include "tests/support/temp_dir.h"

using namespace Zorvik::Brikolt::Services;

TEST(TestAdNetworkSettings, BadEntriesAreNamedByPathAndKeepTheirDefaults) {
    std::vector<std::string> errors;
    const NetworkSettings s = ParseNetworkSettings(nlohmann::json::parse(R"({"defaults": {"latencySeconds": 2},
                                 "units": {"u": {"fillRate": 1.5, "script": ["fill", "maybe"]}},
                                 "consent": {"status": "Perhaps"}, "colour": 1})"),
                                                   "net.json", errors);
    // The lines are compared in order, unknown keys at the top first. The refused fillRate of 1.5
    // falls back to 1.0, and the script keeps "fill" while dropping "maybe".
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "net.json: $.colour: unknown setting",
                          "net.json: $.consent.status: expected one of Unknown, NotRequired, Required, Obtained",
                          "net.json: $.units.u.fillRate: expected a number from 0 to 1",
                          "net.json: $.units.u.script[1]: expected one of fill, no-fill, error, timeout, empty"}));
    EXPECT_EQ(s.Unit("u").latencySeconds, 2.0) << "units start from the defaults";
    EXPECT_EQ(s.Unit("u").fillRate, 1.0);
    EXPECT_EQ(s.Unit("u").script, (std::vector<LoadOutcome>{LoadOutcome::Fill}));
}

TEST(TestAdNetworkSettings, TheShippedFileReadsCleanly) {
    std::vector<std::string> errors;
    (void)LoadNetworkSettings(errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// A key must match whole: MemAvailableSoon may not stand in for MemAvailable. Figures are in
// bytes, so 2048 kB becomes 2097152, and a line without a number gives -1 like a missing one.
TEST(ProcMemoryFigures, TakesEachRamFigureFromItsOwnLineAndAMissingOneIsMinusOne) {
    Zorvik::Brikolt::Testing::TempDir dir;
    const std::filesystem::path meminfo = dir.Path() / "meminfo";
    constexpr std::int64_t KiB = 1024;
    const struct {
        const char* text;
        std::int64_t total, available;
    } cases[] = {
        {"MemTotal:  2048 kB\nMemAvailableSoon: 7 kB\nMemFree: 9 kB\nMemAvailable:  1024 kB\n", 2048 * KiB, 1024 * KiB},
        {"MemAvailable: 512 kB\nMemTotal: n/a\n", -1, 512 * KiB},
        {"", -1, -1},
    };
    for (const auto& c : cases) {
        // The temporary stream closes at the end of this statement, so the text is on disk, in
        // place of the last case's, before Read opens it.
        std::ofstream(meminfo) << c.text;
        const MemoryFigures figures = ProcMemoryFigures({}, meminfo).Read();
        EXPECT_EQ(figures.totalRam, c.total) << c.text;
        EXPECT_EQ(figures.availableRam, c.available) << c.text;
    }
}

TEST(TestAdNetwork, AnswersComeThroughTheQueueOnlyOnceTheirLatencyHasPassed) {
    NetworkSettings settings;
    settings.defaults.latencySeconds = 1.0;
    TestAdNetwork network(settings);
    AdId loaded = 0;
    // Asked for at time 0 with a latency of 1, so it is due at exactly 1.0 and not yet at 0.99.
    network.Load(AdFormat::Interstitial, "u", {}, [&](AdId ad, std::optional<AdError>) { loaded = ad; });
    network.Update(0.99);
    Engine::MainThreadQueue::Drain();
    EXPECT_EQ(loaded, 0u);
    network.Update(1.0);
    EXPECT_EQ(loaded, 0u) << "not before the queue runs";
    Engine::MainThreadQueue::Drain();
    ASSERT_NE(loaded, 0u);
    EXPECT_TRUE(network.CanShow(loaded));
}

TEST(TestAdNetwork, FillRateDrawsAreTheSameForTheSameSeedAndExpiredAdsCannotShow) {
    NetworkSettings settings;
    settings.defaults.latencySeconds = 0;
    settings.defaults.fillRate = 0.5;
    settings.defaults.expirySeconds = 10;
    auto draw = [&] {
        // A new network for each draw, so both begin from the same seed. The callbacks write to
        // the local ads, and the Drain below runs them while it still exists.
        TestAdNetwork network(settings);
        std::vector<AdId> ads;
        for (int i = 0; i < 16; ++i)
            network.Load(AdFormat::Rewarded, "u", {}, [&](AdId ad, auto) { ads.push_back(ad); });
        network.Update(0);
        Engine::MainThreadQueue::Drain();
        const long filled = std::count_if(ads.begin(), ads.end(), [](AdId a) { return a != 0; });
        EXPECT_GT(filled, 0);
        EXPECT_LT(filled, 16);
        const AdId first = *std::find_if(ads.begin(), ads.end(), [](AdId a) { return a != 0; });
        network.Update(9.9);
        EXPECT_TRUE(network.CanShow(first));
        // The limit itself counts as expired: loaded at 0 with 10 s to live, the ad can be shown
        // at 9.9 but not at 10.
        network.Update(10);
        EXPECT_FALSE(network.CanShow(first));
        return ads;
    };
    // Whole id lists are compared, so the pattern of fills and the numbering of ads must both
    // repeat.
    EXPECT_EQ(draw(), draw());
}
