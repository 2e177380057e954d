// The tutorial: one piece unlocked at a time, the pointer on it, forward on every interaction
// and back on an undo.

#include "hints_fixture.h"

#include "hints/hint.h"

using namespace HintsTest;

namespace {

LevelData TutorialLevel() {
    LevelData level = RowLevel({1, 2, 3, 4}, 10);
    level.tutorial = {{1, {0.3f, -0.3f, 0}}, {2, {0, 0.5f, 0}}, {3, {}}};
    level.tutorialAllProps = {1, 2, 3, 4};
    level.solution = {Single({1}), Single({2}), Single({3})};
    return level;
}

}  // namespace

class Tutorial : public HintsFixture {
protected:
    HintManager& Manager() { return *LevelManager::Instance->Object().GetComponent<HintManager>(); }
    Hint& Pointer() { return *Manager()._hintObject.Get(); }
    /// The piece the pointer sits on, and which of 1..4 are unlocked, as "p:u..." (e.g. "1:1").
    std::string State() {
        std::string s = Pointer().Object().ActiveSelf() ? std::to_string(Pointer().prop->propIndex) : "-";
        s += ":";
        for (int i = 1; i <= 4; ++i) {
            if (!Piece(i).isToStopInteraction) s += std::to_string(i);
        }
        return s + " #" + std::to_string(Manager()._hintIndex);
    }
    void Undo() {
        CommandInvoker::UndoCommand();
        RunSeconds(0.25);  // the undo is announced 200 ms later
    }
};

TEST_F(Tutorial, StepsForwardOnEachTapAndBackOnEachUndo) {
    SpawnWithHints(TutorialLevel());
    EXPECT_EQ(State(), "1:1 #1");
    EXPECT_EQ(Pointer().Object().Parent().Get(), &Piece(1).Object());
    EXPECT_NEAR(Pointer().Object().LocalPosition().x, 0.3f, 1e-5);

    // step | after      | pointer:unlocked #index
    TapPiece(1);
    EXPECT_EQ(State(), "2:12 #2");
    Undo();  // locks B again and shows A
    EXPECT_EQ(State(), "1:1 #1");
    Undo();  // nothing left to undo on the stack: the index is clamped by a bare undo event
    EventManager::InvokePropInteraction(true, 1);
    EXPECT_EQ(State(), "1:1 #1") << "an undo at the first step stays on it";
    TapPiece(1);
    TapPiece(2);
    EXPECT_EQ(State(), "3:123 #3");
    Undo();
    Undo();
    EXPECT_EQ(State(), "1:1 #1") << "two undos step back two steps";
    TapPiece(1);
    TapPiece(2);
    TapPiece(3);
    EXPECT_EQ(State(), "-:123 #3");
    EXPECT_TRUE(Manager().isHintCompleted);
    Undo();
    EXPECT_EQ(State(), "-:123 #3") << "after the last step undos do not bring it back";
}

TEST_F(Tutorial, ATapOnALockedPieceDoesNothing) {
    SpawnWithHints(TutorialLevel());
    TapPiece(2);
    TapPiece(4);
    EXPECT_TRUE(Piece(2).IsSleeping());
    EXPECT_TRUE(Piece(4).IsSleeping());
    EXPECT_EQ(State(), "1:1 #1");
    EXPECT_EQ(LevelManager::Instance->userMoves, 0);
}

TEST_F(Tutorial, OffForGoodOnceTheStoredFlagIsSet) {
    PrefsHandler::SetBool(PrefsHandler::IsToNotShowTutorial, true);
    SpawnWithHints(TutorialLevel());
    EXPECT_FALSE(Manager()._hintObject);
    for (int i = 1; i <= 4; ++i) EXPECT_FALSE(Piece(i).isToStopInteraction) << i;
    TapPiece(3);
    EXPECT_FALSE(Piece(3).IsSleeping());
}

TEST_F(Tutorial, AHintKeepsTheTutorialsLocks) {
    SpawnWithHints(TutorialLevel());
    EventManager::InvokeShowHint();  // replays the first step, then unlocks every piece
    RunSeconds(1.5);
    EXPECT_FALSE(Piece(1).IsSleeping());
    EXPECT_EQ(State(), "2:12 #2");
}

TEST_F(Tutorial, ThePointerPressesAndReleasesItsPieceInTime) {
    SpawnWithHints(TutorialLevel());
    auto outline = [&] { return Piece(1).propMesh->GetFloat(InteractableProp::OutlineMinWidth); };
    std::vector<std::pair<bool, float>> seen;  // (pressing, outline) once per change
    for (int frame = 0; frame < 2 * 72; ++frame) {
        runtime->RunFrame();
        std::pair<bool, float> now{Pointer().IsPressing(), outline()};
        if (seen.empty() || seen.back() != now) seen.push_back(now);
    }
    // Two cycles of 1.2 s: up, pressed with the outline shown, up again with it gone.
    std::vector<std::pair<bool, float>> expected{
        {false, 0.0f}, {true, 9.0f}, {false, 0.0f}, {true, 9.0f}, {false, 0.0f}};
    EXPECT_EQ(seen, expected);
}
