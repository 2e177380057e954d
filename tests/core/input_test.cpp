/*
 * Feeds a simulated pointer to the input components and checks which moves come out. Pointer calls
 * set the state that the next RunFrame reads, so a press, a drag and a release each need a frame
 * of their own. Results show in the outline width of the pressed piece, the number of commands
 * that can be undone, and the event log. The last test switches off the fixture's InputManager2D
 * and tries InputManager with 3D colliders instead.
 */
#include "game_fixture.h"

using namespace GameTest;

namespace {

LevelData TwoSleepers() {
    LevelData level;
    level.file = "levels/Level-T.json";
    level.totalMoves = 5;
    level.pieces.push_back(BoxPiece(1, -1.5f, 2, true));
    level.pieces.push_back(BoxPiece(2, 1.5f, 2, true));
    StaticPartData wall = Floor();
    wall.name = "Wall";
    // A unit block below the gap between the pieces, which cover x from -2 to -1 and from 1 to 2,
    // so a press at x = 0 meets no piece.
    wall.pose.position = {0, -2, 0};
    wall.colliders[0].size = {1, 1};
    level.staticParts.push_back(wall);
    return level;
}

Engine::Vec2 Screen(Engine::Vec3 world) { return Engine::Camera::Main()->WorldToScreenPoint(world); }

}  // namespace

TEST_F(GameFixture, PressAndReleaseOnAPieceMakesOneMoveAndShowsTheOutlineMeanwhile) {
    Spawn(TwoSleepers());
    Engine::Vec2 at = Screen(Piece(1).Object().Position());
    Engine::Pointer::Press(at);
    runtime->RunFrame();
    EXPECT_EQ(Piece(1).propMesh->GetFloat(InteractableProp::OutlineMinWidth), 9.0f);
    runtime->RunFrame();  // held
    Engine::Pointer::Release(at);
    runtime->RunFrame();
    EXPECT_EQ(Piece(1).propMesh->GetFloat(InteractableProp::OutlineMinWidth), 0.0f);
    EXPECT_EQ(CommandInvoker::Count(), 1u);
    // The order matters too: the piece reports its wake before the move is counted.
    EXPECT_EQ(log->events, (std::vector<std::string>{"wake1", "move+"}));
}

TEST_F(GameFixture, DraggingOffEveryPieceCancelsThePress) {
    Spawn(TwoSleepers());
    Engine::Pointer::Press(Screen(Piece(1).Object().Position()));
    runtime->RunFrame();
    Engine::Pointer::Move(Screen({0, 3.5f, 0}));  // empty space
    runtime->RunFrame();
    EXPECT_EQ(Piece(1).propMesh->GetFloat(InteractableProp::OutlineMinWidth), 0.0f);
    Engine::Pointer::Release(Screen({0, 3.5f, 0}));
    runtime->RunFrame();
    EXPECT_EQ(CommandInvoker::Count(), 0u);
    EXPECT_TRUE(log->events.empty());
}

TEST_F(GameFixture, TheMoveIsMadeOnThePieceThePressBeganOn) {
    Spawn(TwoSleepers());
    Engine::Pointer::Press(Screen(Piece(1).Object().Position()));
    runtime->RunFrame();
    // Goes from one piece to the other within a single frame, so no frame finds the pointer over
    // empty space, which would cancel the press.
    Engine::Pointer::Move(Screen(Piece(2).Object().Position()));
    runtime->RunFrame();
    Engine::Pointer::Release(Screen(Piece(2).Object().Position()));
    runtime->RunFrame();
    EXPECT_EQ(log->events, (std::vector<std::string>{"wake1", "move+"}));
}

TEST_F(GameFixture, APressOnAColliderThatIsNoPieceDoesNothing) {
    Spawn(TwoSleepers());
    Engine::Vec2 wall = Screen({0, -2, 0});
    Engine::Pointer::Press(wall);
    runtime->RunFrame();
    Engine::Pointer::Release(wall);
    runtime->RunFrame();
    EXPECT_EQ(CommandInvoker::Count(), 0u);
}

TEST_F(GameFixture, DisablingInputMidPressAbandonsItAndMovesCompletedKeepsItOff) {
    Spawn(TwoSleepers());
    Engine::Vec2 at = Screen(Piece(1).Object().Position());
    Engine::Pointer::Press(at);
    runtime->RunFrame();
    // Comes before the release frame, so input is already off when the pointer goes up and no
    // command is made.
    EventManager::InvokeUiOpened(true);
    Engine::Pointer::Release(at);
    runtime->RunFrame();
    EXPECT_EQ(CommandInvoker::Count(), 0u);
    EXPECT_EQ(Piece(1).propMesh->GetFloat(InteractableProp::OutlineMinWidth), 9.0f) << "no hover-exit was sent";

    // Closing the UI would let input resume; the completed moves after it must outweigh that, so
    // the tap on piece 2 leaves the stack empty.
    EventManager::InvokeUiOpened(false);
    EventManager::InvokeMovesCompleted();
    TapPiece(2);
    EXPECT_EQ(CommandInvoker::Count(), 0u);
}

#include "core/input_manager.h"
#include "engine/physics3d/collider3d.h"

TEST_F(GameFixture, TheThreeDimensionalInputTapsDirectlyWithoutAnUndo) {
    input->SetEnabled(false);  // only the 3D variant listens here
    runtime->CreateObject("Input3D")->AddComponent<InputManager>();
    Engine::ObjectRef near = runtime->CreateObject("Near");
    // On the centre ray, the box's front is at z = -1.5 and the sphere's at z = 1; seen from the
    // camera at z = -10, that is 8.5 against 11 units.
    near->SetPosition({0, 0, -1});
    near->AddComponent<Engine::BoxCollider3D>();
    auto& nearProp = near->AddComponent<InteractableProp>();
    nearProp.propIndex = 5;
    nearProp.SetIsSleeping(true);
    Engine::ObjectRef far = runtime->CreateObject("Far");
    far->SetPosition({0, 0, 2});
    far->AddComponent<Engine::SphereCollider3D>().radius = 1;
    // Left awake, so a tap flings it, while the sleeping near piece is woken.
    far->AddComponent<InteractableProp>().propIndex = 6;
    runtime->RunFrame();

    Engine::Vec2 at = Screen({0, 0, 0});
    Engine::Pointer::Press(at);
    runtime->RunFrame();
    Engine::Pointer::Release(at);
    runtime->RunFrame();
    EXPECT_EQ(log->events, (std::vector<std::string>{"wake5", "move+"})) << "the nearer one is hit";
    EXPECT_EQ(CommandInvoker::Count(), 0u) << "nothing to undo";

    log->events.clear();
    Engine::Vec2 beside = Screen({0.8f, 0, 0});  // misses the unit box, inside the sphere
    Engine::Pointer::Press(beside);
    runtime->RunFrame();
    Engine::Pointer::Release(beside);
    runtime->RunFrame();
    EXPECT_EQ(log->events, (std::vector<std::string>{"fling6", "move+"}));
}
