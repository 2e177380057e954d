// The shipped levels: every file is valid, and its own solution, played on the real game from
// boot through the pointer, completes with exactly the level's move budget.

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "app/boot_scene.h"
#include "app/level_run/game_setup.h"
#include "app/level_run/level_run.h"
#include "app/level_run/solution_taps.h"
#include "core/game_play_manager.h"
#include "core/level/level_loader.h"
#include "core/level/validate.h"
#include "vocabulary/prefs_handler.h"
#include "vocabulary/variables.h"
#include "engine/assets.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/store/prefs.h"
#include "mechanisms/level_random.h"
#include "mechanisms/random_weight.h"

namespace {

using namespace Zorvik::Brikolt;

// The number goes in without padding, so 7 gives levels/Level-7.json.
std::filesystem::path LevelFile(int number) {
    return Engine::AssetPath("levels/Level-" + std::to_string(number) + ".json");
}

// A failed setup is recorded as a test failure but does not stop the test: an empty context comes
// back instead, so a caller goes on and may report further failures that follow from the first.
LevelContext GameContext() {
    std::string error;
    std::optional<LevelContext> context = Zorvik::Brikolt::App::SetUpGame(error);
    EXPECT_TRUE(context) << error;
    return context.value_or(LevelContext{});
}

// A data folder of its own: the game keeps its stored settings and outboxes there.
// The store is let go before its folder is removed.
class DataFolder : public Zorvik::Brikolt::Testing::TempDir {
public:
    // The body of this destructor runs before the base class's own, which is what lets the store
    // go while the folder is still there.
    ~DataFolder() { Engine::Prefs::Use(nullptr); }
};

TEST(ShippedLevelFiles, RunFromOneToTheLastLevelWithoutGapsAndAllValidate) {
    LevelContext context = GameContext();
    std::ostringstream out, err;
    EXPECT_EQ(ValidateLevels({}, context, out, err), 0) << err.str();
    EXPECT_TRUE(std::filesystem::exists(LevelFile(Variables::TotalLevel)));
    // Together with the line above this pins Variables::TotalLevel from both sides: a level file
    // added without raising the constant fails here, a constant raised without a file fails above.
    EXPECT_FALSE(std::filesystem::exists(LevelFile(Variables::TotalLevel + 1)));
}

// What one headless play of a level left behind: its event lines, its outboxes byte for
// byte, and the game's log.
struct Play {
    Zorvik::Brikolt::App::LevelRunResult result;
    std::string events;
    // Keyed by bare file name, since each play writes into a different temporary folder and full
    // paths could not match.
    std::map<std::string, std::string> outboxes;
    std::string backendLog;
    std::string messages;
};

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, not an error.
std::string FileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Loads the level, starts progress in a fresh data folder, runs the level with its own solution as
// taps and collects what was written. The outboxes are read into memory because the folder goes
// away when this returns. A level that fails to load gives a default Play after the recorded
// failure.
Play PlayLevel(int number, const std::string& remoteConfig = {}) {
    LevelContext context = GameContext();
    std::string error;
    auto level = LoadLevelFile(LevelFile(number), context, error);
    EXPECT_TRUE(level) << error;
    EXPECT_FALSE(level && level->solution.empty());
    Play play;
    if (!level) return play;

    DataFolder data;
    EXPECT_FALSE(data.Path().empty());
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // game starts. An empty string writes no file at all.
    if (!remoteConfig.empty()) std::ofstream(data.Path() / "remote-config.json") << remoteConfig;
    Zorvik::Brikolt::App::StartProgress({data.Path(), number, std::nullopt});
    Engine::Resources::ClearCache();

    Zorvik::Brikolt::App::LevelRunOptions options;
    options.scenes = Zorvik::Brikolt::App::GameScenes(data.Path());
    options.source = level->file;
    std::ostringstream events, messages;
    options.events = &events;
    Engine::Log::Capture log;
    play.result = Zorvik::Brikolt::App::RunLevel(options, Zorvik::Brikolt::App::SolutionTaps(*level), messages);
    // The back end's own lines; the rest (a device found once a process, folder names) may differ.
    for (const std::string& line : log.Lines()) {
        if (line.find("Fetch") != std::string::npos || line.find("Remote data") != std::string::npos ||
            line.find("Firebase") != std::string::npos) {
            play.backendLog += line + "\n";
        }
    }
    play.events = events.str();
    play.messages = messages.str();
    std::error_code ec;
    // With the error code a missing analytics folder gives an empty loop instead of an exception;
    // ExpectSamePlay then reports the missing outbox.
    for (const auto& entry : std::filesystem::directory_iterator(data.Path() / "analytics", ec)) {
        play.outboxes[entry.path().filename().string()] = FileBytes(entry.path());
    }
    return play;
}

void ExpectSamePlay(const Play& first, const Play& second) {
    EXPECT_EQ(first.events, second.events);
    EXPECT_EQ(first.outboxes, second.outboxes);
    EXPECT_EQ(first.backendLog, second.backendLog);
    // Two plays without outboxes would compare equal, so an empty map is ruled out separately.
    EXPECT_FALSE(first.outboxes.empty()) << "no outbox written";
}

class ShippedLevel : public ::testing::TestWithParam<int> {};

TEST_P(ShippedLevel, ItsOwnSolutionCompletesWithinTheMoveBudgetTheSameWayTwice) {
    const Play first = PlayLevel(GetParam());
    EXPECT_EQ(first.result.outcome, "complete") << first.backendLog;
    std::string error;
    auto level = LoadLevelFile(LevelFile(GetParam()), GameContext(), error);
    // Fatal, unlike the checks around it, because level is dereferenced next.
    ASSERT_TRUE(level) << error;
    EXPECT_EQ(first.result.moves, level->totalMoves);
    EXPECT_TRUE(first.messages.empty()) << first.messages;
    ExpectSamePlay(first, PlayLevel(GetParam()));
}

// The end of Range is exclusive, hence the + 1: a TotalLevel of 3 would run levels 1, 2 and 3.
INSTANTIATE_TEST_SUITE_P(EveryLevel, ShippedLevel, ::testing::Range(1, Variables::TotalLevel + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

}  // namespace

namespace {

// The assets with settings/remote-config-backend.json replaced, for as long as it lives.
class BackendOverlay {
public:
    explicit BackendOverlay(const std::string& backend) : m_previous(Engine::AssetsDir()) {
        // The settings are copied, not linked, so that overwriting one file below leaves the real
        // assets alone; the levels are linked as a whole.
        std::filesystem::create_directory(m_dir.Path() / "settings");
        for (const auto& entry : std::filesystem::directory_iterator(m_previous / "settings")) {
            std::filesystem::copy(entry.path(), m_dir.Path() / "settings" / entry.path().filename());
        }
        std::ofstream(m_dir.Path() / "settings" / "remote-config-backend.json", std::ios::trunc) << backend;
        std::filesystem::create_directory_symlink(m_previous / "levels", m_dir.Path() / "levels");
        setenv("BRIKOLT_ASSETS_DIR", m_dir.Path().c_str(), 1);
    }
    // Runs before m_dir is destroyed, so the variable is not left pointing at a removed folder.
    ~BackendOverlay() { setenv("BRIKOLT_ASSETS_DIR", m_previous.c_str(), 1); }

private:
    std::filesystem::path m_previous;
    Zorvik::Brikolt::Testing::TempDir m_dir;
};

}  // namespace

// The back end's answers, their delays included, land at the same frames every time, whatever
// the fetch comes to.
TEST(HeadlessRuns, AreRepeatableForEveryFetchOutcome) {
    struct Case {
        const char* name;
        int level;
        const char* backend;
        const char* remoteConfig;
        // Searched for in Play::backendLog, so it must be part of a line that passes PlayLevel's
        // filter on Fetch, Remote data or Firebase.
        const char* logged;
    };
    const std::vector<Case> cases{
        {"a slow successful fetch", 1, R"({"fetchDelayMs": 250})", R"({"theme": "dark"})",
         "Remote data loaded and ready (last fetch time 1970-01-01 00:00:00)."},
        {"a throttled fetch", 5, R"({"lastFetchStatus": "Failure", "failureReason": "Throttled", "fetchDelayMs": 120})",
         "", "Fetch throttled until 1970-01-01 01:00:00"},
        {"a damaged server file", 12, R"({"fetchDelayMs": 40})", "{not json", "Fetch failed for unknown reason"},
        {"a fetch still pending", 30, R"({"lastFetchStatus": "Pending", "dependencyDelayMs": 700})", "",
         "Latest Fetch call still pending."},
        {"dependencies missing", 44, R"({"dependencyStatus": "UnavailableUpdating", "dependencyDelayMs": 90})", "",
         "Could not resolve all Firebase dependencies: UnavailableUpdating"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One overlay covers both plays of a case and ends with the iteration, so the next one
        // copies the real settings and not those of the case before.
        BackendOverlay overlay(c.backend);
        const Play first = PlayLevel(c.level, c.remoteConfig);
        EXPECT_EQ(first.result.outcome, "complete");
        EXPECT_NE(first.backendLog.find(c.logged), std::string::npos) << first.backendLog;
        ExpectSamePlay(first, PlayLevel(c.level, c.remoteConfig));
    }
}

// A random weight is drawn afresh on each attempt at a level, and the same attempt draws the same.
TEST(RandomWeights, AreDrawnAfreshOnEveryAttempt) {
    GamePlayManager manager;
    EXPECT_EQ(manager.NextAttempt(52), 0);
    EXPECT_EQ(manager.NextAttempt(52), 1);
    EXPECT_EQ(manager.NextAttempt(52), 2);
    EXPECT_EQ(manager.NextAttempt(53), 0);  // another level starts over
    EXPECT_EQ(manager.NextAttempt(52), 0);

    auto draw = [](int attempt) {
        LevelRandom::SetAttempt(attempt);
        LevelRandom::SeedRun(52);
        return LevelRandom::Range(0.3f, 5.0f);
    };
    EXPECT_EQ(draw(0), draw(0));
    EXPECT_NE(draw(0), draw(1));
    EXPECT_NE(draw(1), draw(2));

    // A weight is drawn once, as the level starts, so the player can be shown it; every hit
    // that sets it afterwards gives the same mass.
    LevelRandom::SetAttempt(0);
    LevelRandom::SeedRun(52);
    RandomWeight weight;
    weight.minRange = 0.8f;
    weight.maxRange = 1.15f;
    EXPECT_FALSE(weight.Mass());
    weight.OnStart();
    ASSERT_TRUE(weight.Mass());
    const float drawn = *weight.Mass();
    EXPECT_GE(drawn, 0.8f);
    EXPECT_LE(drawn, 1.15f);
    weight.SetRandomMass(nullptr);
    weight.SetRandomMass(nullptr);
    EXPECT_EQ(weight.Mass(), drawn);
}
