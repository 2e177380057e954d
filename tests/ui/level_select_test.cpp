// Level select and the stars it shows, played through the real game: boot, level, HUD, panels.

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

#include <fstream>
#include <sstream>

#include "app/boot_scene.h"
#include "app/level_run/game_setup.h"
#include "app/level_run/level_run.h"
#include "app/level_run/solution_taps.h"
#include "core/game_play_manager.h"
#include "core/level/level_data.h"
#include "core/level_spawner.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/runtime.h"
#include "engine/store/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "ui/broken_level_panel.h"
#include "ui/hud.h"
#include "ui/level_record.h"
#include "ui/level_select.h"
#include "vocabulary/event_manager.h"
#include "vocabulary/prefs_handler.h"

namespace {

using namespace Zorvik::Brikolt;
using Zorvik::Brikolt::App::TapAction;

// The destructor body runs before the base class's own destructor, so the process-wide prefs are
// given a null store before the folder they were opened on is torn down.
class DataFolder : public Zorvik::Brikolt::Testing::TempDir {
public:
    ~DataFolder() { Engine::Prefs::Use(nullptr); }
};

// Level 1 from a fresh install, played with `actions` (and the hint button when `hints`).
Zorvik::Brikolt::App::LevelRunResult PlayLevelOne(const DataFolder& data, const std::vector<TapAction>& actions,
                                                  bool hints) {
    // The folder is the caller's and may already hold a record: the "after a failure" case opens
    // the same path first and marks level 1 failed, and that mark has to survive this second
    // opening and the default values to bring the stars down to 1.
    Engine::Prefs::Open(data.Path());
    PrefsHandler::DefaultValuesInitialize();
    std::string error;
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and so do
    // not compile in a function that returns a result.
    EXPECT_TRUE(Zorvik::Brikolt::App::SetUpGame(error, std::nullopt)) << error;
    Zorvik::Brikolt::App::LevelRunOptions options;
    options.scenes = Zorvik::Brikolt::App::GameScenes(data.Path());
    options.hints = hints;
    std::ostringstream messages;
    return Zorvik::Brikolt::App::RunLevel(options, actions, messages);
}

// Gives an empty list when the level does not load. The caller has to check for that before
// handing the list to WithUndo, which reads its front.
std::vector<TapAction> Solution() {
    auto level = Engine::Resources::Load<LevelData>("Level/Level-1");
    return level ? Zorvik::Brikolt::App::SolutionTaps(*level) : std::vector<TapAction>{};
}

// The first solution tap, undone with the HUD's undo button (bottom left of the view), then the
// whole solution 3 s later.
std::vector<TapAction> WithUndo(std::vector<TapAction> solution) {
    // Needs a non-empty solution. The first two entries are the tap at 0.5 s and its undo at 1.0
    // s, an order the star test relies on when it picks them out by index.
    std::vector<TapAction> actions{solution.front()};
    actions[0].seconds = 0.5;
    TapAction undo;
    undo.kind = TapAction::Kind::Tap;
    undo.point = {66, 850};
    undo.seconds = 1.0;
    actions.push_back(undo);
    // Each tap is shifted by the same 3 s, so the solution keeps its own rhythm: a tap due at 2 s
    // is played at 5 s, well after the undo at 1 s.
    for (TapAction tap : solution) {
        tap.seconds += 3.0;
        actions.push_back(tap);
    }
    return actions;
}

}  // namespace

TEST(LevelStarsPlayed, UndoAndHintEachCostAStarAndAFailureLeavesOne) {
    std::string error;
    ASSERT_TRUE(Zorvik::Brikolt::App::SetUpGame(error, std::nullopt)) << error;
    const std::vector<TapAction> solution = Solution();
    ASSERT_FALSE(solution.empty());
    // Only the tap and its undo are taken here, without the solution that follows them. In the
    // "undo and hint" case the hints have to finish the level.
    TapAction undoFirst = WithUndo(solution)[0];
    TapAction undo = WithUndo(solution)[1];
    struct Case {
        const char* name;
        std::vector<TapAction> actions;
        bool hints;
        bool failedBefore;
        int stars;
    };
    // A run starts from 3 stars and loses one for using undo and one for using the hint, so both
    // together give 3 - 1 - 1 = 1. An earlier failure gives 1 even for a clean solution. The
    // "hint" case has no taps at all, yet must complete too.
    const Case cases[] = {
        {"clean", solution, false, false, 3},
        {"undo", WithUndo(solution), false, false, 2},
        {"hint", {}, true, false, 2},
        {"undo and hint", {undoFirst, undo}, true, false, 1},
        {"after a failure", solution, false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case. Stars keep the best result, so in a shared one the 3 of the
        // first case would hide the lower counts after it.
        DataFolder data;
        Engine::Prefs::Open(data.Path());
        if (c.failedBefore) LevelRecord::MarkFailed(1);
        Zorvik::Brikolt::App::LevelRunResult result = PlayLevelOne(data, c.actions, c.hints);
        ASSERT_EQ(result.outcome, "complete");
        EXPECT_EQ(LevelRecord::Stars(1), c.stars);
        EXPECT_FALSE(LevelRecord::HasFailed(1)) << "a completion forgets the failures";
        EXPECT_EQ(Engine::Prefs::GetInt(PrefsHandler::CurrentLevelNumber), 2) << "progress as ever";
    }
}

namespace {

// The game as it boots, with stored progress at level `number`, until the game scene is up.
struct Game : ::testing::Test {
    // Declared before the runtime and so destroyed after it: the stored files outlast the objects
    // that use them.
    DataFolder data;
    std::unique_ptr<Engine::Runtime> runtime;

    // Boots with `number` as the stored level; a `levelFile`, when given, is passed to the set-up.
    // A failed ASSERT in here returns from Boot only, not from the test that called it.
    void Boot(int number, const std::optional<std::filesystem::path>& levelFile = std::nullopt) {
        std::string error;
        ASSERT_TRUE(Zorvik::Brikolt::App::SetUpGame(error, levelFile)) << error;
        Zorvik::Brikolt::App::StartProgress({data.Path(), number});
        runtime = std::make_unique<Engine::Runtime>();
        Zorvik::Brikolt::App::RegisterScenes(*runtime, data.Path());
        runtime->Scenes().ActivateNow(0);
        // The tests step at 60 frames a second, so this gives the boot scene 6 s to hand over to
        // the game scene.
        runtime->RunFrames(6 * 60);
        ASSERT_EQ(runtime->Scenes().ActiveSceneName(), Zorvik::Brikolt::App::kGameScene);
    }
    // The runtime goes first, while the manager instance and cached resources its objects may use
    // still exist. The closing set-up without a level file keeps a broken file from one test out
    // of the next. It can run twice, as in the win panel test, since resetting an empty pointer
    // does nothing.
    void TearDown() override {
        runtime.reset();
        GamePlayManager::Instance.Reset();
        Engine::Resources::ClearCache();
        std::string error;
        (void)Zorvik::Brikolt::App::SetUpGame(error, std::nullopt);
    }
    template <class T>
    T& Find(const char* name) {
        Engine::GameObject* object = runtime->FindObject(name).Get();
        EXPECT_TRUE(object) << name;
        return *object->GetComponent<T>();
    }
    LevelSelect& Select() { return Find<LevelSelect>("LevelSelectPanel"); }
    std::string Title() { return Find<Engine::Text>("LevelText").text; }
};

}  // namespace

TEST_F(Game, LevelSelectShowsStarsSkipsAndLocksAsStored) {
    Boot(6);
    // These records are written after the boot, so the cells have to pick them up by the time the
    // panel is opened, not just when the scene is built.
    LevelRecord::MarkCompleted(2, 3);
    LevelRecord::MarkCompleted(3, 1);
    LevelRecord::MarkSkipped(4);
    LevelRecord::MarkSkipped(5);
    LevelRecord::MarkCompleted(5, 2);  // skipped once, completed later: the stars tell
    Find<Engine::Button>("LevelSelectButton").Click();
    runtime->RunFrame();
    LevelSelect& select = Select();
    ASSERT_TRUE(select.Object().ActiveInHierarchy());
    EXPECT_EQ(Title(), "Level 6 / 80");
    // What one cell should show. `file` counts from 1, and `playable` means reached: with progress
    // at 6, levels 1 to 6 are open and 7 to 80 locked, whether or not they have a record. Level 1
    // has none, so it is open with no stars.
    struct Cell {
        int file;
        const char* stars;
        bool skipped;
        bool playable;
    };
    for (Cell c : {Cell{1, "", false, true},
                   {2, "\u2605\u2605\u2605", false, true},
                   {3, "\u2605\u2606\u2606", false, true},
                   {4, "", true, true},
                   {5, "\u2605\u2605\u2606", false, true},
                   {6, "", false, true},
                   {7, "", false, false},
                   {80, "", false, false}}) {
        SCOPED_TRACE(c.file);
        // Cells count from 0 and levels from 1, so level 80 is cell 79. `at` throws if the panel
        // made too few cells.
        const LevelSelect::Cell& cell = select.cells.at(c.file - 1);
        EXPECT_EQ(cell.stars->text, c.stars);
        EXPECT_EQ(cell.skippedMark->ActiveSelf(), c.skipped);
        const Engine::Color locked{190, 186, 196, 255};
        // Compares two booleans, so it fails both when a locked cell lacks the grey and when an
        // open one has it.
        EXPECT_EQ(cell.face->color == locked, !c.playable);
    }
}

TEST_F(Game, ALockedCellShakesAndSaysWhichLevelOpensTheWay) {
    Boot(6);
    Engine::Log::Capture log;
    Find<Engine::Button>("LevelSelectButton").Click();
    runtime->RunFrame();
    LevelSelect& select = Select();
    // Cell 9 is level 10, four past the stored level 6.
    const LevelSelect::Cell& cell = select.cells.at(9);
    // Looks the position up again at each call, so the same lambda gives the resting place, the
    // shake and the return.
    auto x = [&] { return cell.object->GetComponent<Engine::UiRect>()->anchoredPosition.x; };
    const float home = x();
    cell.button->Click();
    // Six frames are 0.1 s, in the middle of the shake. The 30 after them are long enough for it
    // to end, and the 2 s after that for the notice to clear.
    runtime->RunFrames(6);
    EXPECT_EQ(Find<Engine::Text>("LockedNotice").text, "Finish level 6 first");
    EXPECT_NE(x(), home) << "the cell shakes";
    runtime->RunFrames(30);
    EXPECT_FLOAT_EQ(x(), home) << "and comes back to its place";
    EXPECT_FALSE(log.Contains("Path is: Level/Level-10")) << "nothing is played";
    EXPECT_TRUE(select.Object().ActiveInHierarchy());
    runtime->RunFrames(2 * 60);
    EXPECT_EQ(Find<Engine::Text>("LockedNotice").text, "") << "the notice goes after a while";
}

// The win panel's stars as the rule gives them, each popping in after the one before.
TEST_F(Game, TheWinPanelShowsTheStarsThisPlayEarned) {
    const Engine::Color earned{255, 190, 40, 255};
    struct Case {
        bool hint;
        int stars;
    };
    for (Case c : {Case{false, 3}, Case{true, 2}}) {
        SCOPED_TRACE(c.stars);
        // Both cases boot inside one test, which is why the loop ends with its own TearDown: the
        // second needs a new runtime and manager.
        Boot(3);
        if (c.hint) EventManager::InvokeShowHint();
        EventManager::InvokeLevelComplete();
        // 1.2 s is 72 frames; the one after finds the panel open with its stars still at scale 0.
        runtime->RunFrames(73);  // the panel opens 1.2 s after the event
        Engine::GameObject* panel = runtime->FindObject("LevelCompletePanel").Get();
        ASSERT_TRUE(panel && panel->ActiveInHierarchy());
        auto scale = [&](int i) { return runtime->FindObject(("Star" + std::to_string(i)).c_str())->LocalScale().x; };
        EXPECT_EQ(scale(0), 0.0f) << "the stars wait for the card";
        runtime->RunFrames(40);
        EXPECT_GT(scale(0), 0.0f);
        EXPECT_EQ(scale(2), 0.0f) << "one after the other";
        runtime->RunFrames(60);
        // All three stars grow to full size, earned or not, and only the colour tells them apart.
        // With the hint used, stars 0 and 1 have the earned colour and star 2 does not.
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(scale(i), 1.0f);
            auto& glyph = *runtime->FindObject(("Star" + std::to_string(i)).c_str())
                               ->Children()
                               .front()
                               ->GetComponent<Engine::Text>();
            EXPECT_EQ(glyph.color == earned, i < c.stars) << i;
        }
        EXPECT_EQ(runtime->FindObject("MovesSpare").Get(), nullptr) << "no line that can only read 0";
        TearDown();
    }
}

TEST_F(Game, AReplayPlaysTheChosenLevelAndNeverLowersProgress) {
    Boot(6);
    Engine::Log::Capture log;
    // Called on the panel directly, with no cell clicked, so the refusal has to come from Play
    // itself.
    Select().Play(7);
    runtime->RunFrames(2);
    EXPECT_FALSE(log.Contains("Path is: Level/Level-7")) << "a level not reached stays locked";

    Select().Play(3);
    runtime->RunFrames(2);
    EXPECT_TRUE(log.Contains("Path is: Level/Level-3"));
    EXPECT_EQ(Title(), "Level 3 / 80");
    EventManager::InvokeLevelComplete();
    EXPECT_EQ(LevelRecord::Stars(3), 3);
    // CurrentLevel counts from 0 and CurrentLevelNumber from 1, so 5 and 6 both mean level 6:
    // completing level 3 moved neither.
    EXPECT_EQ(Engine::Prefs::GetInt(PrefsHandler::CurrentLevel), 5);
    EXPECT_EQ(Engine::Prefs::GetInt(PrefsHandler::CurrentLevelNumber), 6);

    // Next goes on to level 4, still a replay, and so on until the stored level comes round.
    runtime->Scenes().LoadScene(runtime->Scenes().ActiveBuildIndex());
    runtime->RunFrames(2);
    EXPECT_EQ(Title(), "Level 4 / 80");
    // Skipping a replayed level marks it and moves the title on, but leaves the stored progress
    // alone. From 4 the titles go 5, then 6, where the replay meets the stored level.
    Find<Hud>("Hud").SkipReward(true);
    runtime->RunFrames(2);
    EXPECT_TRUE(LevelRecord::IsSkipped(4));
    EXPECT_EQ(Title(), "Level 5 / 80");
    Find<Hud>("Hud").SkipReward(true);
    runtime->RunFrames(2);
    EXPECT_EQ(Title(), "Level 6 / 80");
    EXPECT_EQ(Engine::Prefs::GetInt(PrefsHandler::CurrentLevelNumber), 6);

    // A skip of the stored level moves progress on and marks it.
    Find<Hud>("Hud").SkipReward(true);
    runtime->RunFrames(2);
    EXPECT_TRUE(LevelRecord::IsSkipped(6));
    EXPECT_EQ(Title(), "Level 7 / 80");
    EXPECT_EQ(Engine::Prefs::GetInt(PrefsHandler::CurrentLevel), 6);
}

TEST_F(Game, AFailedLevelEarnsOneStarWhenCompletedAndAWorseRunKeepsTheBest) {
    Boot(2);
    EventManager::InvokeLevelFail();
    EXPECT_TRUE(LevelRecord::HasFailed(2));
    // The failure mark has to outlive this reload, or the completion below would earn 3 stars.
    runtime->Scenes().LoadScene(runtime->Scenes().ActiveBuildIndex());  // retry
    runtime->RunFrames(2);
    EventManager::InvokeLevelComplete();
    EXPECT_EQ(LevelRecord::Stars(2), 1);
    EXPECT_FALSE(LevelRecord::HasFailed(2));

    LevelRecord::MarkCompleted(1, 3);
    LevelRecord::MarkCompleted(1, 1);
    EXPECT_EQ(LevelRecord::Stars(1), 3) << "a worse run never lowers the stars";
}

TEST_F(Game, TheLastLevelSaysAllDoneAndTheNumbersGoOn) {
    Boot(80);
    // Gives the total something besides this run: 2 stars here and 3 for a clean level 80 make 5,
    // out of 80 x 3 = 240.
    LevelRecord::MarkCompleted(1, 2);
    EventManager::InvokeLevelComplete();
    runtime->RunFrames(2 * 60);
    Engine::GameObject* done = runtime->FindObject("AllLevelsDone").Get();
    ASSERT_TRUE(done);
    EXPECT_TRUE(done->ActiveInHierarchy()) << "a card of its own";
    EXPECT_FALSE(runtime->FindObject("LevelCompletePanelCard")->ActiveSelf()) << "in place of the usual one";
    EXPECT_EQ(Find<Engine::Text>("AllLevelsDoneText").text, "All 80 levels done!");
    EXPECT_EQ(Find<Engine::Text>("TotalStars").text, "\u2605 5 / 240");
    Find<Engine::Button>("ReplayButton").Click();
    runtime->RunFrame();
    EXPECT_TRUE(Select().Object().ActiveInHierarchy()) << "a level to play again is chosen in level select";
    Select().Close();
    Find<Engine::Button>("EndNextButton").Click();
    runtime->RunFrames(2);
    // Past the last level the title drops its "/ 80", since the number is no longer one of the 80.
    EXPECT_EQ(Title(), "Level 81");
    Find<Engine::Button>("LevelSelectButton").Click();
    runtime->RunFrame();
    EXPECT_NE(Select().cells.at(79).face->color, (Engine::Color{190, 186, 196, 255})) << "every level reached";
}

TEST_F(Game, ALevelFileThatDoesNotLoadShowsWhyAndSkipGoesOn) {
    // A second folder, apart from the fixture's stored data. Its destructor also gives the prefs a
    // null store when the test body ends, so checks on prefs belong inside the body.
    DataFolder files;
    const std::filesystem::path broken = files.Path() / "broken.json";
    // The unnamed stream is destroyed at the end of this statement, which writes out and closes
    // the file before Boot reads it. The JSON breaks off after a key, so it cannot parse.
    std::ofstream(broken) << "{\"totalMoves\": ";
    Boot(4, broken);
    Engine::GameObject* panel = runtime->FindObject("BrokenLevelPanel").Get();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->ActiveInHierarchy());
    const std::string message = Find<Engine::Text>("BrokenLevelMessage").text;
    EXPECT_NE(message.find("Level 4 could not be loaded"), std::string::npos) << message;
    EXPECT_NE(message.find("broken.json"), std::string::npos) << message;
    Find<Engine::Button>("BrokenLevelSkip").Click();
    runtime->RunFrames(2);
    EXPECT_EQ(Engine::Prefs::GetInt(PrefsHandler::CurrentLevelNumber), 5);
    EXPECT_TRUE(LevelRecord::IsSkipped(4));
    EXPECT_EQ(Title(), "Level 5 / 80");
}

TEST(WrapLines, BreaksAtSpacesAndCutsWordsLongerThanALine) {
    // "a bb" takes 4 of the 6 columns and " ccc" would make it 8, so a new line starts; "ccc dddd"
    // is 8 as well.
    EXPECT_EQ(WrapLines("a bb ccc dddd", 6), "a bb\nccc\ndddd");
    EXPECT_EQ(WrapLines("abcdefgh", 3), "abc\ndef\ngh");
    // The path is 19 long and has to be cut. It starts on a line of its own although "in /tmp/ab/"
    // would fit in 12, and the cut falls after the last slash that fits, not inside "level". "
    // bad" would bring the third line to 15.
    EXPECT_EQ(WrapLines("in /tmp/ab/level.json: bad", 12), "in\n/tmp/ab/\nlevel.json:\nbad");
    EXPECT_EQ(WrapLines("", 5), "");
}
