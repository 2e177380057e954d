/*
 * Checks how a single piece reacts to taps, hovering and its level record. The first tap on a
 * sleeping piece wakes it and the next one flings it on a carrier taken from the LevelManager.
 * Most tests build a one-piece level, spawn it, call the piece directly instead of going through
 * the command stack, and compare the event log, whose order is part of what is checked.
 */
#include "game_fixture.h"
#include "engine/carrier/rigidbody3d.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/mesh_renderer.h"

using namespace GameTest;

namespace {

// Puts the piece above a floor with a budget of five moves by default, more than the two taps a
// test here makes, so the budget is not reached.
LevelData OnePieceLevel(PieceData piece, int budget = 5) {
    LevelData level;
    level.file = "levels/Level-T.json";
    level.totalMoves = budget;
    level.pieces.push_back(std::move(piece));
    level.staticParts.push_back(Floor());
    return level;
}

}  // namespace

TEST_F(GameFixture, WakeThenFlingRaiseInteractionsAndCountTwoMoves) {
    Spawn(OnePieceLevel(BoxPiece(7, 0, 2, true)));
    InteractableProp& piece = Piece(7);
    EXPECT_TRUE(piece.IsSleeping());
    EXPECT_EQ(LayerOf(piece), "Deactive");
    EXPECT_EQ(piece.propMesh->material, "grey");
    const float z0 = piece.Object().Position().z;

    piece.Interact();
    EXPECT_EQ(log->events, (std::vector<std::string>{"wake7", "move+"}));
    EXPECT_FALSE(piece.IsSleeping());
    EXPECT_FALSE(piece.Body()->IsKinematic());
    EXPECT_EQ(LayerOf(piece), "Active");
    EXPECT_EQ(piece.propMesh->material, "red");

    RunSeconds(0.5);
    piece.Interact();
    EXPECT_EQ(log->events, (std::vector<std::string>{"wake7", "move+", "fling7", "move+"}));
    EXPECT_TRUE(piece.Body()->IsKinematic());
    ASSERT_TRUE(piece.TempParent());
    EXPECT_EQ(piece.Object().Parent(), piece.TempParent()) << "the piece rides its carrier";
    // Two taps have been made, so the total of 0.02 is an offset of 0.01 towards smaller z for
    // each of them.
    EXPECT_NEAR(piece.Object().Position().z, z0 - 0.02f, 1e-6) << "each tap adds the depth offset again";
    EXPECT_EQ(LevelManager::Instance->userMoves, 2);

    const float y = piece.Object().Position().y;
    RunSeconds(0.3);
    EXPECT_GT(piece.Object().Position().y, y) << "the carrier throws it upward";
}

TEST_F(GameFixture, WhichTapsCountAsMoves) {
    struct Case {
        const char* name;
        bool notPartOfLevel, countMove, onlyOnAwake, checkDelay;
        std::vector<std::string> expected;
    };
    // The first tap wakes and the second flings. A plain piece logs a move for both taps;
    // onlyOnAwake drops the one after the fling; notPartOfLevel drops both unless countMove brings
    // them back. The check delay goes with a counted move: the last case logs delay15 once because
    // its fling is not counted, and the third logs none although its flag is set.
    const std::vector<Case> cases{
        {"plain", false, false, false, false, {"wake1", "move+", "fling1", "move+"}},
        {"only on awake", false, false, true, false, {"wake1", "move+", "fling1"}},
        {"not part of level", true, false, false, true, {"wake1", "fling1"}},
        {"not part of level but counted", true, true, false, false, {"wake1", "move+", "fling1", "move+"}},
        {"check delay when counted", false, false, true, true, {"wake1", "move+", "delay15", "fling1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // GoogleTest calls SetUp and TearDown once per test, not per loop pass. Ending the current
        // round and starting a new one gives each case an empty log and a fresh level, and leaves
        // one round open for the framework's own TearDown.
        TearDown();
        SetUp();
        PieceData data = BoxPiece(1, 0, 0, true);
        data.isPropNotPartOfLevel = c.notPartOfLevel;
        data.isToCountMove = c.countMove;
        data.isToCountMoveOnlyOnAwake = c.onlyOnAwake;
        data.isToAddCheckDelayOnRuntime = c.checkDelay;
        data.checkDelayToAdd = 1.5f;
        Spawn(OnePieceLevel(data));
        Piece(1).Interact();
        Piece(1).Interact();
        EXPECT_EQ(log->events, c.expected);
    }
}

TEST_F(GameFixture, HoverOutlineRules) {
    Spawn(OnePieceLevel(BoxPiece(1, 0, 0, true)));
    InteractableProp& piece = Piece(1);
    auto outline = [&] { return piece.propMesh->GetFloat(InteractableProp::OutlineMinWidth); };

    piece.OnHover(true);
    EXPECT_EQ(outline(), 9.0f);
    piece.OnHoverExit(false);
    EXPECT_EQ(outline(), 9.0f) << "the tutorial pointer leaving keeps the player's outline";
    piece.OnHoverExit(true);
    EXPECT_EQ(outline(), 0.0f);

    // The outline is already back at 0 here, so the hover that follows would show up as 9 if the
    // flag were ignored.
    piece.isToStopInteraction = true;
    piece.OnHover(true);
    EXPECT_EQ(outline(), 0.0f) << "a stopped piece shows nothing";
    piece.Interact();
    EXPECT_TRUE(log->events.empty()) << "and ignores taps";

    EventManager::InvokeSetPropInteraction(false);
    EXPECT_FALSE(piece.isToStopInteraction);
}

TEST_F(GameFixture, TempLayerForTheFlungPieceThenActiveAgain) {
    // The last argument makes the piece start awake, so the single tap below is already the fling
    // that assigns the temporary layer.
    PieceData data = BoxPiece(1, 0, 0, false);
    data.isToAssignTempLayer = true;
    data.tempDelay = 0.5f;
    Spawn(OnePieceLevel(data));
    Piece(1).Interact();
    EXPECT_EQ(LayerOf(Piece(1)), "TempLayer");
    // Samples on both sides of the 0.5 s tempDelay: 0.45 s is still before it, and the further 0.1
    // s ends at 0.55 s.
    RunSeconds(0.45);
    EXPECT_EQ(LayerOf(Piece(1)), "TempLayer");
    RunSeconds(0.1);
    EXPECT_EQ(LayerOf(Piece(1)), "Active");
}

TEST_F(GameFixture, CarriersComeFromTheStackThenFreshCopies) {
    Spawn(OnePieceLevel(BoxPiece(1, 0, 0, false)));
    LevelManager& level = *LevelManager::Instance.Get();
    ASSERT_EQ(level.rigidbodiesStack.size(), 2u);
    for (auto& carrier : level.rigidbodiesStack) EXPECT_FALSE(carrier->ActiveSelf());
    // The stack's top is its last element. A copy of the handle is kept because the call below
    // takes that carrier off the stack.
    Engine::ObjectRef top = level.rigidbodiesStack.back();
    EXPECT_EQ(level.GetRigidBodyObject(), top);
    (void)level.GetRigidBodyObject();  // the second carrier, taken and dropped
    // Both stacked carriers are gone by now, so this third request has to be met with a new
    // object, which must arrive active and with its 3D body.
    Engine::ObjectRef fresh = level.GetRigidBodyObject();
    ASSERT_TRUE(fresh);
    EXPECT_TRUE(fresh->ActiveSelf());
    EXPECT_NE(fresh->GetComponent<Engine::Rigidbody3D>(), nullptr);
}

// The builder hands the piece record and its body and collider defs over whole: a field it
// forgot to copy would keep the component's default here.
TEST_F(GameFixture, ThePieceTakesItsRecordBodyAndCollidersWhole) {
    PieceData data = BoxPiece(3, 0, 2, false);
    // Assigning through the base reference replaces the PropData part alone and keeps the position
    // that BoxPiece set. propIndex repeats the 3 passed to BoxPiece while propId is 9, so mixing
    // up the two fields would fail the comparison below.
    static_cast<PropData&>(data) = {.propId = 9,
                                    .propIndex = 3,
                                    .isPropNotPartOfLevel = true,
                                    .isToCountMove = true,
                                    .isToCountMoveOnlyOnAwake = true,
                                    .isToSetDefaultLayer = true,
                                    .isToAddCheckDelayOnRuntime = true,
                                    .checkDelayToAdd = 2,
                                    .forceAmount = 3,
                                    .activeMaterial = "red",
                                    .disabledMaterial = "grey",
                                    .forceDirection = {1, 2, 3},
                                    .isToAssignTempLayer = true,
                                    .tempDelay = 0.25f};
    data.body = {Engine::BodyType2D::Dynamic, 2, 0.5f, true, false, false, 0.1f, 0.2f};
    data.colliders = {
        {.kind = ShapeKind::Circle, .radius = 0.3f, .offset = {0.1f, 0}, .friction = 0.9f, .bounciness = 0.2f}};
    Spawn(OnePieceLevel(data));
    InteractableProp& piece = Piece(3);
    // Both sides are viewed as PropData, so one comparison covers the record without the state
    // that the live piece adds to it.
    EXPECT_TRUE(static_cast<const PropData&>(piece) == static_cast<const PropData&>(data));
    EXPECT_TRUE(piece.Body()->Def() == data.body);
    auto* circle = piece.Object().GetComponent<Engine::CircleCollider2D>();
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->Radius(), 0.3f);
    EXPECT_EQ(circle->Offset(), (Engine::Vec2{0.1f, 0}));
    EXPECT_EQ(circle->Friction(), 0.9f);
    EXPECT_EQ(circle->Bounciness(), 0.2f);
}
