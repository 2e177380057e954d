// Whole-frame scenarios where an undo or a late piece must not change the verdict.
#include <functional>

#include "game_fixture.h"
#include "engine/physics/rigidbody2d.h"

using namespace GameTest;

namespace {

// Gives the time of the first event with this name, or -1 if there is none. It relies on events
// and times being filled in step, one time per event: a test that clears only the events would
// make the index point at the wrong time.
double TimeOf(const EventLog& log, const std::string& event) {
    auto it = std::find(log.events.begin(), log.events.end(), event);
    return it == log.events.end() ? -1.0 : log.times[static_cast<std::size_t>(it - log.events.begin())];
}

}  // namespace

TEST_F(GameFixture, UndoAndLateArrivalScenarios) {
    struct Case {
        const char* name;
        // A function rather than a finished level, so that the level is built after the fixture
        // has been reset for its case.
        std::function<LevelData()> level;
        std::function<void()> playAndCheck;
    };
    const std::vector<Case> cases{
        {"undoing a fling that did not count gives no move back",
         [] {
             LevelData level = TwoPieceLevel(5);
             level.pieces[0].isToCountMoveOnlyOnAwake = true;
             return level;
         },
         [this] {
             Execute(1);  // wake: counts
             RunSeconds(0.5);
             // The fling still pushes a command even though it counts no move. That is why two
             // undos follow: the first takes back the fling and leaves userMoves at 1, the second
             // takes back the wake and brings it to 0.
             Execute(1);  // fling: does not
             EXPECT_EQ(LevelManager::Instance->userMoves, 1);
             CommandInvoker::UndoCommand();
             RunSeconds(0.3);
             EXPECT_EQ(LevelManager::Instance->userMoves, 1) << "the fling took no move";
             EXPECT_EQ(log->Count("move-"), 0);
             CommandInvoker::UndoCommand();
             RunSeconds(0.3);
             EXPECT_EQ(LevelManager::Instance->userMoves, 0) << "the wake did";
         }},
        {"a tap a stopped piece ignores is no move: the undo after it is the earlier tap's",
         [] { return TwoPieceLevel(5); },
         [this] {
             Execute(1);
             RunSeconds(0.5);
             Piece(2).isToStopInteraction = true;  // as the tutorial or a running hint locks it
             // The command count must stay at the 1 left by the first tap. Had this tap pushed a
             // command, the undo below would be spent on piece 2 and piece 1 would stay awake.
             TapPiece(2);
             EXPECT_EQ(CommandInvoker::Count(), 1u) << "the ignored tap pushed a command";
             CommandInvoker::UndoCommand();
             RunSeconds(0.5);
             EXPECT_TRUE(Piece(1).IsSleeping()) << "the undo went to the ignored tap";
             EXPECT_EQ(log->Count("undo2"), 0);
             EXPECT_EQ(log->Count("undo1"), 1);
             EXPECT_TRUE(CommandInvoker::IsUndoStackEmpty());
         }},
        {"a piece reaching the pit after the win is stopped but fails nothing",
         [] {
             LevelData level;
             level.file = "levels/Level-T.json";
             level.totalMoves = 1;
             // This piece exists to use up the budget of one. It counts its move but is not part
             // of the level, so its own fall cannot fail the level, and the check 2 s after its
             // tap completes it. Piece 2 stays asleep until then.
             PieceData counted = BoxPiece(1, -1.5f, 2, true);
             counted.isPropNotPartOfLevel = true;
             counted.isToCountMove = true;
             level.pieces.push_back(counted);
             level.pieces.push_back(BoxPiece(2, 1.5f, 2, true));
             level.failZones.push_back(Pit());
             return level;  // no target props: every check passes
         },
         [this] {
             Execute(1);
             RunSeconds(2.5);
             ASSERT_EQ(log->Count("complete"), 1);
             Piece(2).Interact();  // a puzzle piece drops into the pit after the win
             RunSeconds(2.0);
             EXPECT_TRUE(Piece(2).Body()->IsKinematic()) << "the zone still stops it";
             EXPECT_EQ(log->Count("fail"), 0);
             EXPECT_EQ(GamePlayManager::Instance->LevelFailCounter(), 0);
             EXPECT_TRUE(GamePlayManager::Instance->isLevelCompleted);
         }},
        {"a piece restored awake without the default-layer flag falls again",
         [] {
             LevelData level = TwoPieceLevel(5);
             // Changes only the piece tapped as 1, which is the one caught in mid-air by the
             // snapshot that the second tap takes.
             level.pieces[0].isToSetDefaultLayer = false;
             return level;
         },
         [this] {
             Execute(1);
             RunSeconds(0.3);  // piece 1 is falling
             Execute(2);
             RunSeconds(0.1);
             const float stoppedY = Piece(1).Object().Position().y;
             CommandInvoker::UndoCommand();
             RunSeconds(0.6);
             EXPECT_FALSE(Piece(1).Body()->IsKinematic()) << "simulated again";
             EXPECT_LT(Piece(1).Object().Position().y, stoppedY - 0.2f) << "not frozen in the air";
         }},
        {"the check of an undone move does not judge the level",
         [] {
             LevelData level = TwoPieceLevel(1);
             level.targetProps = {1};
             PositionReferenceData far;
             PoseData away;
             // Far from where the pieces can come to rest, so the target is missed and a check
             // that ran too early could not pass unnoticed.
             away.position = {8, 8, 0};
             far.positionList.push_back(away);
             level.targetPositions.push_back(far);  // any judgement fails
             return level;
         },
         [this] {
             // With a budget of one, this tap at 0 s books a check for 2.0 s, and the undo at 0.5
             // s takes the move back. The new tap at 1.5 s books its own check for 3.5 s. At 2.5 s
             // the first due time has passed without an event; by 4.0 s there is exactly one.
             Execute(1);
             RunSeconds(0.5);
             CommandInvoker::UndoCommand();
             RunSeconds(1.0);
             const double retapped = runtime->Time().Time();
             Execute(2);
             RunSeconds(1.0);
             EXPECT_EQ(log->Count("movesCompleted"), 0) << "judged while the piece still falls";
             RunSeconds(1.5);
             ASSERT_EQ(log->Count("movesCompleted"), 1);
             // The small allowance absorbs rounding in the summed frame times; the gap itself must
             // be the full 2 s after the second tap.
             EXPECT_GE(TimeOf(*log, "movesCompleted") - retapped, 2.0 - 1e-6);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The lambdas hold this fixture by pointer and read its members when they run, so they see
        // the log and runtime of the round started here.
        TearDown();
        SetUp();
        Spawn(c.level());
        c.playAndCheck();
    }
}
