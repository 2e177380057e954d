/*
 * Checks how stored progress picks the level to load and how completions, failures and skips
 * change it. The fixture replaces level files with a loader that builds a level in code and
 * records the path asked for. A test stores its counters, starts a spawner, raises results through
 * EventManager, then compares the recorded paths, the stored values and the GamePlayManager. The
 * stored index counts from 0 and level names from 1, so index 79 loads Level-80. The last test
 * forks a process that keeps completing and skipping levels, kills it at a random moment and reads
 * its store back.
 */
#include <limits>

#include "game_fixture.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "core/level_spawner.h"
#include "ui/level_record.h"
#include "ui/level_stars.h"
#include "vocabulary/prefs_handler.h"
#include "vocabulary/variables.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/store/prefs_store.h"
#include "tests/support/temp_dir.h"

using namespace GameTest;

namespace {

// Levels made in code: "Level/Level-N" is a one-piece level named after N.
struct LevelFlow : GameFixture {
    // Paths in the order they were requested. SetUp() does not clear the list, so a test that
    // spawns repeatedly looks at back().
    std::vector<std::string> loaded;
    void SetUp() override {
        GameFixture::SetUp();
        Engine::Resources::UnregisterAll();
        // The loader captures this fixture, so it must be unregistered before the fixture goes
        // away; TearDown() does that first.
        Engine::Resources::RegisterLoader<LevelData>("Level", [this](std::string_view path, std::string&) {
            loaded.emplace_back(path);
            auto level = std::make_shared<LevelData>();
            // Drops the six characters of "Level/": "Level/Level-12" becomes
            // "levels/Level-12.json".
            level->file = "levels/" + std::string(path.substr(6)) + ".json";
            level->totalMoves = 1;
            level->pieces.push_back(BoxPiece(1, 0, 0, true));
            return std::shared_ptr<const LevelData>(level);
        });
        PrefsHandler::DefaultValuesInitialize();
    }
    void TearDown() override {
        Engine::Resources::UnregisterAll();
        GameFixture::TearDown();
    }
    // Sets the fields before the frame runs, because the spawner reads them when it loads the
    // level during that frame. On return the level has been requested. Earlier spawners are not
    // removed by a further call.
    LevelSpawner& StartSpawner(bool testing = false, int startLevel = 0) {
        auto& spawner = runtime->CreateObject("LevelSpawner")->AddComponent<LevelSpawner>();
        spawner.isTesting = testing;
        spawner.startLevel = startLevel;
        runtime->RunFrame();
        return spawner;
    }
    static int Stored(std::string_view key) { return Engine::Prefs::GetInt(key); }
};

}  // namespace

TEST_F(LevelFlow, FreshInstallLoadsTheFirstLevel) {
    Engine::Log::Capture capture;
    StartSpawner();
    EXPECT_EQ(loaded, (std::vector<std::string>{"Level/Level-1"}));
    EXPECT_TRUE(capture.Contains("Path is: Level/Level-1"));
    ASSERT_TRUE(LevelManager::Instance);
    EXPECT_EQ(Stored(PrefsHandler::CurrentLevelNumberForAd), 1);
    EXPECT_EQ(Stored(PrefsHandler::CurrentLevel), 0) << "spawning does not advance progress";
}

// Index 79 loads level 80, and the first completion stores index 80 and number 81. The next spawn
// finds index 80 past the end, stores 0 and loads level 1, while the number stays at 81.
TEST_F(LevelFlow, TheEightiethLevelEndsTheTutorialAndTheNextSpawnWraps) {
    Engine::Prefs::SetInt(PrefsHandler::CurrentLevel, 79);
    Engine::Prefs::SetInt(PrefsHandler::CurrentLevelNumber, 80);
    StartSpawner();
    EXPECT_EQ(loaded.back(), "Level/Level-80");
    EventManager::InvokeLevelComplete();
    EventManager::InvokeLevelComplete();  // the second is ignored by the spawner
    EXPECT_EQ(Stored(PrefsHandler::CurrentLevel), 80);
    EXPECT_EQ(Stored(PrefsHandler::CurrentLevelNumber), 81);
    EXPECT_TRUE(PrefsHandler::GetBool(PrefsHandler::IsToNotShowTutorial));

    StartSpawner();
    EXPECT_EQ(loaded.back(), "Level/Level-1");
    EXPECT_EQ(Stored(PrefsHandler::CurrentLevel), 0);
    EXPECT_EQ(Stored(PrefsHandler::CurrentLevelNumberForAd), 81) << "the number the player sees keeps counting";
}

TEST_F(LevelFlow, StoredCountersOutOfBoundsNeitherWrapNorLeaveTheGameWithoutALevel) {
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case {
        const char* name;
        int currentLevel, number;
        int afterSpawn;               // stored currentLevel once spawned
        int afterIndex, afterNumber;  // once completed
        bool logged;
    };
    // Only a negative index is logged; one that is too high wraps silently to 0. The number stops
    // at the largest int, since adding 1 there would overflow. In the last row index 3 is valid,
    // so it still moves on to 4.
    const std::vector<Case> cases{
        {"a negative index starts the cycle again", -5, 7, 0, 1, 8, true},
        {"the lowest index there is", std::numeric_limits<int>::min(), 3, 0, 1, 4, true},
        {"the highest index and number", kMax, kMax, 0, 1, kMax, false},
        {"a number at its end stops there", 3, kMax, 3, 4, kMax, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives each case a fresh fixture. The pairs stay balanced: this call ends the SetUp()
        // before it, and the framework's own TearDown() ends the last one.
        TearDown();
        SetUp();
        Engine::Prefs::SetInt(PrefsHandler::CurrentLevel, c.currentLevel);
        Engine::Prefs::SetInt(PrefsHandler::CurrentLevelNumber, c.number);
        Engine::Log::Capture log;
        StartSpawner();
        EXPECT_EQ(loaded.back(), "Level/Level-" + std::to_string(c.afterSpawn + 1));
        EXPECT_EQ(Stored(PrefsHandler::CurrentLevel), c.afterSpawn);
        int lines = 0;
        // Counts matching lines instead of looking for one, so a warning logged twice fails as
        // well.
        for (const std::string& line : log.Lines())
            lines += line.find("is below 0; loading level 1") != std::string::npos;
        EXPECT_EQ(lines, c.logged ? 1 : 0);
        EventManager::InvokeLevelComplete();
        EXPECT_EQ(Stored(PrefsHandler::CurrentLevel), c.afterIndex);
        EXPECT_EQ(Stored(PrefsHandler::CurrentLevelNumber), c.afterNumber);
    }
}

// Index 0 with offset 5 loads 0 + 5 + 1 = 6. Once the index reaches TotalLevel, the level loaded
// is the offset itself, 5.
TEST_F(LevelFlow, TestingModeShiftsTheLevelAndWrapsToTheOffset) {
    StartSpawner(true, 5);
    EXPECT_EQ(loaded.back(), "Level/Level-6");
    Engine::Prefs::SetInt(PrefsHandler::CurrentLevel, Variables::TotalLevel);
    StartSpawner(true, 5);
    EXPECT_EQ(loaded.back(), "Level/Level-5");
}

// The first failure uses up the spawner's single reaction, so the later completion leaves the
// index at 0. GamePlayManager reacts to every result here: three failures count to 3, then the
// completion resets the counter and sets the flag.
TEST_F(LevelFlow, FailureKeepsProgressAndCountsAcrossRetriesUntilACompletion) {
    StartSpawner();
    EventManager::InvokeLevelFail();
    EventManager::InvokeLevelFail();
    EventManager::InvokeLevelFail();
    EXPECT_EQ(Stored(PrefsHandler::CurrentLevel), 0);
    EXPECT_EQ(GamePlayManager::Instance->LevelFailCounter(), 3);
    EXPECT_FALSE(GamePlayManager::Instance->isLevelCompleted);
    EventManager::InvokeLevelComplete();
    EXPECT_EQ(GamePlayManager::Instance->LevelFailCounter(), 0);
    EXPECT_TRUE(GamePlayManager::Instance->isLevelCompleted);
    EXPECT_EQ(Stored(PrefsHandler::CurrentLevel), 0) << "the spawner acted on the first result only";
}

TEST_F(LevelFlow, APuzzlePieceFailingAfterCompletionOnlyTouchesTheCounter) {
    StartSpawner();
    EventManager::InvokeLevelComplete();
    EventManager::InvokeLevelFail();
    EXPECT_EQ(Stored(PrefsHandler::CurrentLevelNumber), 2);
    EXPECT_EQ(GamePlayManager::Instance->LevelFailCounter(), 1);
    EXPECT_FALSE(GamePlayManager::Instance->isLevelCompleted);
}

TEST_F(LevelFlow, AMissingLevelSpawnsNothing) {
    // Removes the loader that SetUp() registered, so the path is still logged but no level comes
    // back.
    Engine::Resources::UnregisterAll();
    Engine::Log::Capture capture;
    StartSpawner();
    EXPECT_TRUE(capture.Contains("Path is: Level/Level-1"));
    EXPECT_FALSE(LevelManager::Instance);
}

TEST_F(LevelFlow, ReloadingTheSceneKeepsTheOneGamePlayManager) {
    runtime->Scenes().Register(
        "Game", [](Engine::Runtime& rt) { rt.CreateObject("GamePlayManager")->AddComponent<GamePlayManager>(); });
    GamePlayManager* first = GamePlayManager::Instance.Get();
    // Leaves a count of 1 as a marker: it shows that the surviving manager kept its state through
    // both reloads.
    first->LevelFailing();
    for (int i = 0; i < 2; ++i) {
        runtime->Scenes().LoadScene("Game");
        runtime->RunFrame();
    }
    EXPECT_EQ(GamePlayManager::Instance.Get(), first);
    EXPECT_EQ(first->LevelFailCounter(), 1);
    int managers = 0;
    for (auto& root : runtime->RootObjects()) managers += root->GetComponent<GamePlayManager>() ? 1 : 0;
    EXPECT_EQ(managers, 1);
}

namespace {

// Completes the level at an even index (with its stars) and skips the one at an odd index,
// over and over, as fast as the store takes it; stops short of the last level.
[[noreturn]] void CompleteAndSkipForEver(Engine::Runtime& runtime, LevelSpawner& spawner) {
    for (;;) {
        const int index = Engine::Prefs::GetInt(PrefsHandler::CurrentLevel);
        // Stops before progress can wrap to index 0, which would break the rule that every level
        // below the index is passed. The process then sleeps until it is killed.
        if (index + 2 >= Variables::TotalLevel) pause();
        if (index % 2 == 0) {
            Engine::ObjectRef watcher = runtime.CreateObject("Stars");
            watcher->AddComponent<LevelStars>();
            // The spawner acts on one result only; clearing its flag lets the same spawner
            // complete level after level.
            spawner.isAlreadyActionTaken = false;
            EventManager::InvokeLevelComplete();
            runtime.Destroy(watcher);
            runtime.RunFrame();
        } else {
            LevelRecord::SkipPlayedLevel();
        }
    }
}

// How many levels behind the stored progress lack their mark, or how many ahead have one.
int MarksOutOfStep(const Engine::PrefsStore& store) {
    const int index = store.GetInt(PrefsHandler::CurrentLevel);
    int wrong = store.GetInt(PrefsHandler::CurrentLevelNumber) == index + 1 ? 0 : 1;
    // Includes the current level, which must have neither mark yet. At index 3, Stars1, Skipped2
    // and Stars3 must be set, their opposites unset, and level 4 bare.
    for (int i = 0; i <= index; ++i) {
        const bool passed = i < index;
        const bool stars = store.GetInt("Stars" + std::to_string(i + 1)) > 0;
        const bool skipped = store.GetInt("Skipped" + std::to_string(i + 1)) != 0;
        if (stars != (passed && i % 2 == 0) || skipped != (passed && i % 2 == 1)) ++wrong;
    }
    return wrong;
}

}  // namespace

// A kill at any moment of a completion or a skip leaves the level index, the number the player
// sees and the stars or skipped mark of every level passed in step: the next start loads the
// level it shows, and level select shows what was earned.
TEST_F(LevelFlow, AKilledCompletionNeverSplitsTheLevelFromItsNumberOrItsMark) {
    Zorvik::Brikolt::Testing::TempDir dir;
    std::mt19937 rng(20261224);
    int outOfStep = 0;
    int passed = 0;
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::filesystem::path data = dir.Path() / std::to_string(round);
        // The child sends one byte through this pipe once its spawner runs, so the random delay
        // starts from there and not from the fork.
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(ready[0]);
            Engine::Prefs::Open(data);
            // A store kept only in memory would leave the parent nothing to read. The child leaves
            // through _exit so that it does not run the test program's exit handlers.
            if (!Engine::Prefs::Store().IsPersistent()) _exit(2);
            PrefsHandler::DefaultValuesInitialize();
            LevelSpawner& spawner = StartSpawner();
            if (write(ready[1], "r", 1) != 1) _exit(3);
            CompleteAndSkipForEver(*runtime, spawner);
        }
        // With the parent's write end closed, a child that dies early makes read() return 0
        // instead of blocking for ever.
        close(ready[1]);
        char byte = 0;
        const bool started = read(ready[0], &byte, 1) == 1;
        close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(rng)));
        // SIGKILL cannot be caught, so the child gets no chance to flush or finish a write.
        // Waiting for it ensures that it is gone before its store is opened again.
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        // Checked after the kill and the wait, so a failure here leaves no child running.
        ASSERT_TRUE(started) << "the completing child did not start";

        auto store = Engine::PrefsStore::Open(data);
        ASSERT_TRUE(store->IsPersistent());
        outOfStep += MarksOutOfStep(*store) > 0 ? 1 : 0;
        passed += store->GetInt(PrefsHandler::CurrentLevel);
    }
    EXPECT_EQ(outOfStep, 0) << "of 200 kills";
    // Guards against an empty success: a store still at index 0 has almost nothing to get out of
    // step. Over 200 rounds the sum must average more than one level passed per round.
    EXPECT_GT(passed, 200) << "the kills came too early to land inside a completion";
}
