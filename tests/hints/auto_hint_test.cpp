// The solution tracker and the replay behind the hint button.

#include "hints_fixture.h"

using namespace HintsTest;

namespace {

// S1 {1}; S2 multi {2, 3} with a 1 s window; S3 {4}; piece 5 is in no step.
LevelData WorkedLevel(int budget = 10) {
    LevelData level = RowLevel({1, 2, 3, 4, 5}, budget);
    level.solution = {Single({1}), Multi({{2, 1.0f}, {3, 1.0f}}), Single({4})};
    return level;
}

// Step and piece are zero-based positions in the tracker's list, not prop indices: (2, 0) is piece
// 4 in S3. The move numbers in wrongMoveIndex start at 1, with 0 for no wrong move.
bool Marked(AutoHintManager& hints, std::size_t step, std::size_t piece) {
    return hints.hintList[step].progressList[piece].isUserInteracted;
}

}  // namespace

TEST_F(HintsFixture, WrongPieceIsUndoneAndTheNextStepReplaysWithItsPauses) {
    SpawnWithHints(WorkedLevel());
    // The event is raised directly in this test, not through the button, so nothing is spent and
    // the 2 must still be there at the end.
    Engine::Prefs::SetInt(PrefsHandler::HintPower, 2);
    TapPiece(1);
    TapPiece(4);  // S2 is expected: a wrong move, though 4 is marked in S3
    EXPECT_EQ(Hints().wrongMoveIndex, 2);
    EXPECT_TRUE(Marked(Hints(), 2, 0));
    RunSeconds(1.0);

    // Searching from here skips the wakes logged by the player's own taps.
    std::size_t from = hintEvents.size();
    const double start = Now();
    EventManager::InvokeShowHint();
    EXPECT_TRUE(Piece(4).IsSleeping()) << "the wrong move is undone at once";
    EXPECT_TRUE(Piece(2).isToStopInteraction) << "every piece is locked";
    TapPiece(5);
    EXPECT_TRUE(Piece(5).IsSleeping()) << "a tap during the hint does nothing";
    RunSeconds(4.0);

    EXPECT_EQ(Hints().wrongMoveIndex, 0);
    EXPECT_FALSE(Marked(Hints(), 2, 0));
    // Measured from the hint: undo of 4 at 0.2 s, wake of 2 at 1.3 s, wake of 3 at 2.2 s and
    // unlock at about 3.2 s, all inside the 4 s run. The 0.9 s gap is the 1.0 s delay less an
    // offset of 0.1.
    EXPECT_NEAR(TimeOf("undo4", from) - start, 0.2, 0.02);
    EXPECT_NEAR(TimeOf("wake2", from) - start, 1.3, 0.02);
    EXPECT_NEAR(TimeOf("wake3", from) - TimeOf("wake2", from), 0.9, 0.02) << "timeDelay - timeOffset";
    EXPECT_NEAR(TimeOf("unlock", from) - TimeOf("wake3", from), 1.0, 0.04);
    EXPECT_EQ(TimeOf("hintUpdate", from), -1) << "a hint that undid something is not refunded";
    EXPECT_EQ(Power(), 2);
    EXPECT_TRUE(Marked(Hints(), 1, 0) && Marked(Hints(), 1, 1));
    EXPECT_FALSE(Piece(4).isToStopInteraction);
    // Two taps make 2, the undo leaves 1, and the replay of pieces 2 and 3 brings it to 3.
    EXPECT_EQ(LevelManager::Instance->userMoves, 3);
    EXPECT_EQ(Hints().moveIndex, 3);
}

TEST_F(HintsFixture, RightPieceTooEarlyAndAPieceOutsideTheSolutionAreUndoneTogether) {
    SpawnWithHints(WorkedLevel());
    TapPiece(4);  // S1 still waits for 1
    TapPiece(5);  // in no step
    TapPiece(1);  // right, but the record stays on move 1
    EXPECT_EQ(Hints().wrongMoveIndex, 1);
    RunSeconds(0.5);

    EventManager::InvokeShowHint();  // moveIndex 3 - wrong 1: three undos
    // One second is enough for the undos but ends before the replay, so the empty state can be
    // checked. The next two seconds let S1 play.
    RunSeconds(1.0);
    EXPECT_EQ(Hints().moveIndex, 0);
    EXPECT_EQ(Hints().wrongMoveIndex, 0);
    for (int index : {1, 4, 5}) EXPECT_TRUE(Piece(index).IsSleeping()) << index;
    RunSeconds(2.0);
    EXPECT_FALSE(Piece(1).IsSleeping()) << "S1 replayed";
    EXPECT_TRUE(Piece(2).IsSleeping()) << "one step per hint";
    EXPECT_EQ(Hints().moveIndex, 1);
}

TEST_F(HintsFixture, AMultiPieceStepLeftHalfDoneTooLongMakesItsLatestTapTheWrongMove) {
    SpawnWithHints(WorkedLevel());
    TapPiece(1);
    TapPiece(2);
    EXPECT_TRUE(Hints().isToCheckTimerInUpdate);
    // The window is 1 s: at 0.9 s the step is still open, at 1.1 s it has run out. The tap on
    // piece 2 was the second move, hence a wrong move index of 2.
    RunSeconds(0.9);
    EXPECT_EQ(Hints().wrongMoveIndex, 0) << "still within the window";
    RunSeconds(0.2);
    EXPECT_EQ(Hints().wrongMoveIndex, 2);
    EXPECT_FALSE(Hints().isToCheckTimerInUpdate);

    // The hint undoes piece 2 and plays the whole step again, both pieces in time. Piece 4 stays
    // asleep because S3 would need another hint.
    EventManager::InvokeShowHint();
    RunSeconds(4.0);
    EXPECT_FALSE(Piece(2).IsSleeping());
    EXPECT_FALSE(Piece(3).IsSleeping());
    EXPECT_TRUE(Piece(4).IsSleeping());
    EXPECT_EQ(Hints().wrongMoveIndex, 0) << "the step was completed within its window";
}

TEST_F(HintsFixture, AHintWithNothingToPlayUnlocksASecondLaterAndGivesItsPowerBack) {
    LevelData level = RowLevel({1, 2}, 10);
    level.solution = {Single({1, 2})};
    SpawnWithHints(level);
    TapPiece(2);  // a single-piece step takes its pieces in any order
    TapPiece(1);
    EXPECT_EQ(Hints().wrongMoveIndex, 0);
    std::size_t from = hintEvents.size();
    const double start = Now();
    EventManager::InvokeShowHint();
    RunSeconds(1.5);
    // The unlock and the refund arrive together, one second after the request, and neither tap is
    // undone.
    EXPECT_NEAR(TimeOf("unlock", from) - start, 1.0, 0.04);
    EXPECT_NEAR(TimeOf("hintUpdate", from) - start, 1.0, 0.04);
    EXPECT_EQ(Power(), 1);
    EXPECT_EQ(LevelManager::Instance->userMoves, 2);
}

TEST_F(HintsFixture, ReplayedTapsAreOrdinaryMovesThatUndoLikeThePlayers) {
    SpawnWithHints(WorkedLevel());
    EventManager::InvokeShowHint();  // nothing wrong: S1 plays at once
    EXPECT_FALSE(Piece(1).IsSleeping());
    EXPECT_EQ(LevelManager::Instance->userMoves, 1);
    // Outlasts the one-second lock that follows the last replayed tap, so the undo below meets an
    // idle hint manager.
    RunSeconds(1.2);
    EXPECT_FALSE(Hints().IsHintRunning());

    CommandInvoker::UndoCommand();  // undoes the hinted move
    RunSeconds(0.3);
    EXPECT_TRUE(Piece(1).IsSleeping());
    EXPECT_FALSE(Marked(Hints(), 0, 0));
    EXPECT_EQ(Hints().moveIndex, 0);
}

TEST_F(HintsFixture, AHintAfterTheMovesAreUsedUpLocksNothingAndIsRefunded) {
    SpawnWithHints(WorkedLevel(/*budget=*/1));
    TapPiece(4);  // wrong, and the last move
    // Long enough for the used-up budget to be judged. The ASSERT makes sure the hint is asked for
    // only after that.
    RunSeconds(2.5);
    ASSERT_GE(log->Count("movesCompleted"), 1);
    std::size_t from = hintEvents.size();
    EventManager::InvokeShowHint();
    RunSeconds(2.0);
    EXPECT_EQ(TimeOf("lock", from), -1);
    EXPECT_FALSE(Piece(1).isToStopInteraction);
    EXPECT_FALSE(Piece(4).IsSleeping()) << "nothing undone into a finished level";
    EXPECT_EQ(Power(), 1);
}

TEST_F(HintsFixture, UndoingTheWrongMoveClearsItsRecordAndOtherUndosKeepIt) {
    SpawnWithHints(WorkedLevel());
    TapPiece(4);  // wrong move 1
    TapPiece(1);
    // Undo works from the latest move back. Taking back move 2 leaves the record at 1, and only
    // taking back move 1 itself sets it to 0.
    CommandInvoker::UndoCommand();  // move 2
    RunSeconds(0.3);
    EXPECT_EQ(Hints().wrongMoveIndex, 1);
    CommandInvoker::UndoCommand();  // move 1, the wrong one
    RunSeconds(0.3);
    EXPECT_EQ(Hints().wrongMoveIndex, 0);
    EXPECT_EQ(Hints().moveIndex, 0);
}
