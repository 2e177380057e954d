/*
 * Plays taps and undos on a level of two sleeping pieces, then checks move count, piece state and
 * logged events. Execute taps a piece through the command stack, and CommandInvoker::UndoCommand
 * takes back the newest command: sleep state and move count change at once, while the announcement
 * follows 200 ms later. RunSeconds sits between the steps because falls, budget checks and
 * announcements need simulated time to arrive.
 */
#include "game_fixture.h"
#include "engine/physics/rigidbody2d.h"

using namespace GameTest;

TEST_F(GameFixture, BudgetChecksTwoSecondsAfterEachMoveAtOrPastIt) {
    Spawn(TwoPieceLevel(2));
    Execute(1);
    Execute(2);
    RunSeconds(1.0);
    CommandInvoker::UndoCommand();  // back under the budget inside the 2 s
    RunSeconds(1.5);
    EXPECT_EQ(log->Count("movesCompleted"), 0);

    // The clock stands at 2.5 s and the undo left one move, so this tap makes two again and books
    // a check for 4.5 s. The third tap at 3.0 s books another for 5.0 s. Running on to 5.5 s
    // passes both, hence two events.
    Execute(2);
    RunSeconds(0.5);
    Execute(1);  // a third move past the budget schedules a second check
    RunSeconds(2.5);
    EXPECT_EQ(log->Count("movesCompleted"), 2);
}

TEST_F(GameFixture, UndoPutsAWokenPieceBackAndAnnouncesItLater) {
    Spawn(TwoPieceLevel(5));
    InteractableProp& piece = Piece(1);
    const Engine::Vec3 start = piece.Object().Position();
    Execute(1);
    RunSeconds(0.6);
    EXPECT_LT(piece.Object().Position().y, start.y - 0.5f) << "it fell";

    log->events.clear();
    CommandInvoker::UndoCommand();
    EXPECT_EQ(log->events, (std::vector<std::string>{"move-"}));
    EXPECT_TRUE(piece.IsSleeping());
    EXPECT_EQ(LayerOf(piece), "Deactive");
    EXPECT_EQ(piece.propMesh->material, "grey");
    EXPECT_EQ(LevelManager::Instance->userMoves, 0);

    RunSeconds(0.25);
    EXPECT_EQ(log->events, (std::vector<std::string>{"move-", "undo1"})) << "announced 200 ms later";
    EXPECT_NEAR(piece.Object().Position().x, start.x, 1e-4);
    EXPECT_NEAR(piece.Object().Position().y, start.y, 1e-4);
    EXPECT_NEAR(piece.Object().Position().z, start.z, 1e-6) << "the tap's depth offset is undone too";
    RunSeconds(1.0);
    EXPECT_TRUE(piece.Body()->IsKinematic()) << "restored as sleeping, it stays put";
    EXPECT_NEAR(piece.Object().Position().y, start.y, 1e-4);
}

TEST_F(GameFixture, APieceMovingAtSnapshotTimeIsNotMovedBackAndFallsAgain) {
    Spawn(TwoPieceLevel(5));
    Execute(1);
    RunSeconds(0.3);  // piece 1 is falling
    Execute(2);
    RunSeconds(0.1);
    const float fallingY = Piece(1).Object().Position().y;
    CommandInvoker::UndoCommand();
    // Shorter than the 0.1 s after which the piece is awake again, so it has had no time to fall
    // on.
    RunSeconds(0.05);
    EXPECT_NEAR(Piece(1).Object().Position().y, fallingY, 0.05f) << "stopped where it was";
    EXPECT_FALSE(Piece(1).IsSleeping());
    RunSeconds(0.6);
    EXPECT_LT(Piece(1).Object().Position().y, fallingY - 0.2f) << "awake again 0.1 s later, it falls on";
    EXPECT_TRUE(Piece(2).IsSleeping());
}

TEST_F(GameFixture, TwoUndosRestoreTheOlderSnapshotLast) {
    Spawn(TwoPieceLevel(5));
    const Engine::Vec3 start1 = Piece(1).Object().Position();
    Execute(1);
    RunSeconds(1.5);
    Execute(1);  // fling it
    RunSeconds(0.5);
    CommandInvoker::UndoCommand();
    // No frame runs between the undos, so two snapshots of the same piece are restored back to
    // back. The older one, asleep at the start position, has to win over the one taken before the
    // fling.
    CommandInvoker::UndoCommand();
    RunSeconds(0.5);
    EXPECT_TRUE(Piece(1).IsSleeping());
    EXPECT_NEAR(Piece(1).Object().Position().y, start1.y, 1e-4);
    EXPECT_TRUE(CommandInvoker::IsUndoStackEmpty());
    EXPECT_EQ(LevelManager::Instance->userMoves, 0);
}

TEST_F(GameFixture, ATapAStoppedPieceIgnoresLeavesNothingToUndo) {
    Spawn(TwoPieceLevel(5));
    Piece(1).isToStopInteraction = true;
    Execute(1);
    EXPECT_EQ(CommandInvoker::Count(), 0u);
    EXPECT_TRUE(CommandInvoker::IsUndoStackEmpty()) << "the HUD's Undo would spend power on it";
    CommandInvoker::UndoCommand();
    RunSeconds(0.3);
    EXPECT_TRUE(log->events.empty()) << "an undo of nothing is announced";
    EXPECT_TRUE(Piece(1).IsSleeping());
}

TEST_F(GameFixture, CommandsOfAnUnloadedLevelAreNeverUndone) {
    Engine::ObjectRef root = Spawn(TwoPieceLevel(5));
    Execute(1);
    CommandInvoker::UndoCommand();  // its announcement is pending when the level goes
    Execute(2);
    runtime->Destroy(root);
    runtime->RunFrame();
    EXPECT_TRUE(CommandInvoker::IsUndoStackEmpty()) << "nothing left that can be undone";
    CommandInvoker::UndoCommand();  // and nothing touches freed pieces (ASan)
    // Cleared after the last undo, so an event logged from here on can come from nothing but the
    // pending announcement.
    log->events.clear();
    RunSeconds(0.5);
    EXPECT_TRUE(log->events.empty()) << "the pending announcement is dropped with its piece";
}
