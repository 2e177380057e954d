/*
 * Tests how a level is judged: whether a target piece sits close enough to its target pose, when
 * the judgement is made after a move, and what a fail zone does to a piece that enters it. The
 * tests build a LevelData, spawn it through the fixture, then either pose the piece by hand and
 * question TargetShape directly, or make a move and run frames until the event log shows the
 * outcome. Shape reads the current LevelManager, so a level has to be spawned before it is called.
 */
#include "game_fixture.h"
#include "engine/carrier/rigidbody3d.h"
#include "engine/log.h"
#include "engine/physics/rigidbody2d.h"

using namespace GameTest;

namespace {

// One kinematic piece hanging at `at`, one target at the origin.
LevelData Placement(Engine::Vec3 at, Engine::Quat rotation, bool neglectRotation = false) {
    LevelData level;
    level.file = "levels/Level-T.json";
    level.totalMoves = 1;
    PieceData piece = BoxPiece(1, at.x, at.y, true);
    // BoxPiece takes just x and y, so the whole position is assigned again to bring in z, which
    // the depth case of the tolerance table relies on.
    piece.pose.position = at;
    piece.pose.rotation = rotation;
    level.pieces.push_back(piece);
    level.targetProps = {1};
    PositionReferenceData reference;
    // A default pose has no rotation, so the piece's own rotation is the full angle between piece
    // and target.
    reference.positionList.push_back({});
    reference.isToNeglectRotation = neglectRotation;
    level.targetPositions.push_back(reference);
    return level;
}

// The reference belongs to the level spawned last; fetch it again after another Spawn or SetUp.
TargetShape& Shape() { return *LevelManager::Instance->Object().GetComponent<TargetShape>(); }

}  // namespace

TEST_F(GameFixture, PlacementToleranceTable) {
    struct Case {
        const char* name;
        Engine::Vec3 at;
        Engine::Quat rotation;
        bool neglect;
        bool passes;
        // Text that the check must have logged, or null where the log is not examined.
        const char* logged;
    };
    // AxisAngle takes radians, unlike FromZDegrees. Half a turn about x leaves the square outline
    // as it was, yet counts as 180 degrees.
    const Engine::Quat flipX = Engine::Quat::AxisAngle({1, 0, 0}, 3.14159265f);
    // The logged text tells a distance failure from an angle failure. The angle stops at its first
    // digit, so rounding 12 to 11.99 or 180 to 179.99 would not upset the match.
    const std::vector<Case> cases{
        {"exactly at tolerance", {0.0625f, 0, 0}, {}, false, true, nullptr},
        {"a hair beyond", {0.0626f, 0, 0}, {}, false, false, "Failing Becuase: Piece1"},
        {"depth counts", {0, 0, 0.15f}, {}, false, false, "Failing Becuase: Piece1"},
        {"turned just under 10 degrees", {0, 0, 0}, Engine::Quat::FromZDegrees(9.99f), false, true, nullptr},
        {"turned 12 degrees", {0, 0, 0}, Engine::Quat::FromZDegrees(12), false, false, "Failing due: Piece1 angle: 1"},
        {"upside down", {0, 0, 0}, flipX, false, false, "Failing due: Piece1 angle: 1"},
        {"upside down but angle ignored", {0, 0, 0}, flipX, true, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // gtest calls SetUp once per test, not per row, so the scene is rebuilt here; otherwise
        // the previous row's level would still be in it. The last scene is left to gtest's own
        // TearDown.
        TearDown();
        SetUp();
        LevelData level = Placement(c.at, c.rotation, c.neglect);
        level.positionTolerance = 0.0625f;  // a binary fraction: "exactly" is exact
        Spawn(level);
        // Starts after Spawn so that messages from building the level are not captured.
        Engine::Log::Capture capture;
        EXPECT_EQ(Shape().CheckPlacements(), c.passes);
        if (c.logged) {
            EXPECT_TRUE(capture.Contains(c.logged)) << (capture.Lines().empty() ? "" : capture.Lines()[0]);
        }
    }
}

// Flipping the sign of all four components gives the same rotation but a dot product of -1, which
// a plain 2 * acos(dot) would report as 360 degrees instead of 0.
TEST(TargetShapeAngle, AQuaternionAndItsNegationAreTheSameRotation) {
    Engine::Quat q = Engine::Quat::FromZDegrees(37);
    EXPECT_EQ(TargetShape::AngleBetween(q, {-q.x, -q.y, -q.z, -q.w}), 0.0f);
    EXPECT_NEAR(TargetShape::AngleBetween(Engine::Quat::Identity(), Engine::Quat::FromZDegrees(90)), 90.0f, 1e-3);
}

TEST_F(GameFixture, FirstTargetWithinReachIsTheOneWhoseAngleCounts) {
    LevelData level = Placement({0, 0, 0}, Engine::Quat::FromZDegrees(90));
    PoseData turned;
    turned.rotation = Engine::Quat::FromZDegrees(90);
    level.targetPositions[0].positionList.push_back(turned);  // would fit, but comes second
    Spawn(level);
    // Both targets are at the origin, so the search stops at index 0. That one is unrotated, the
    // piece is 90 degrees away from it, and the fitting second target is not tried.
    EXPECT_EQ(Shape().IsPositionMatched(0), std::make_pair(true, 0));
    EXPECT_FALSE(Shape().CheckPlacements());
}

TEST_F(GameFixture, CheckDelayTimeline) {
    // The level's own delay: 2 s after the last move, then 3 s more.
    LevelData level = Placement({0, 0, 0}, {});
    level.isToAddCheckDelay = true;
    level.delay = 3;
    Spawn(level);
    double start = runtime->Time().Time();
    Piece(1).Interact();  // wakes, counts, and falls off the target
    RunSeconds(6);
    // Must stop the test here on failure: with no "fail" in the log, the find below would give an
    // index past the end of times.
    ASSERT_EQ(log->Count("fail"), 1);
    // EventLog appends to events and times together, so an event's index also finds its time.
    double failedAfter =
        log->times[std::find(log->events.begin(), log->events.end(), "fail") - log->events.begin()] - start;
    EXPECT_NEAR(failedAfter, 5.0, 0.05);
}

TEST_F(GameFixture, RuntimeDelayRules) {
    Spawn(Placement({0, 0, 0}, {}));
    TargetShape& shape = Shape();
    RunSeconds(100 - runtime->Time().Time());
    const float t100 = static_cast<float>(runtime->Time().Time());
    shape.AddCheckDelay(4);
    RunSeconds(3);
    shape.StartChecking();  // 3 s in: within the delay, the whole delay again
    EXPECT_TRUE(shape.IsInvoking("CheckComplete"));
    // Drops the scheduled check, so the "complete" expected below can come from nothing but the
    // second call.
    shape.CancelInvoke("CheckComplete");
    RunSeconds(2);
    log->events.clear();
    // No frame runs between this call and the expectation, so the check has to finish inside the
    // call. The sleeping piece still hangs on its target, hence "complete".
    shape.StartChecking();  // 5 s in: past it, at once
    EXPECT_EQ(log->events, (std::vector<std::string>{"complete"}));

    shape.AddCheckDelay(2);  // more than 2 s since the start: it moves to now
    // The first start was t100 and about 5 s have passed, so the new start is near t100 + 5.
    EXPECT_GT(shape.delayAddedTime, t100 + 4);
    const float moved = shape.delayAddedTime;
    RunSeconds(1.5);
    shape.AddCheckDelay(2);  // within 2 s: the start stays
    EXPECT_EQ(shape.delayAddedTime, moved);
    // The delay is 2 and not a sum of the calls (4 + 2 + 2).
    EXPECT_EQ(shape.delay, 2.0f);
}

TEST_F(GameFixture, FailZoneStopsPiecesAndFailsOnlyForPuzzlePieces) {
    LevelData level;
    level.file = "levels/Level-T.json";
    level.totalMoves = 3;
    // Sets this piece apart from the second one: it is stopped by the zone like any other, but its
    // fall must not fail the level.
    PieceData extra = BoxPiece(1, -1, 2, true);
    extra.isPropNotPartOfLevel = true;
    level.pieces.push_back(extra);
    level.pieces.push_back(BoxPiece(2, 1, 2, true));
    level.failZones.push_back(Pit());
    Spawn(level);

    Piece(1).Interact();
    RunSeconds(1.5);
    EXPECT_EQ(log->Count("fail"), 0);
    EXPECT_TRUE(Piece(1).Body()->IsKinematic()) << "stopped in the zone";
    const float stoppedAt = Piece(1).Object().Position().y;
    RunSeconds(0.5);
    // Exact equality is intended: a stopped piece may not creep at all.
    EXPECT_EQ(Piece(1).Object().Position().y, stoppedAt);

    Piece(2).Interact();
    RunSeconds(1.5);
    EXPECT_EQ(log->Count("fail"), 1);
    RunSeconds(2);
    EXPECT_EQ(log->Count("fail"), 1) << "the check after the moves does nothing more";
}

TEST_F(GameFixture, AFlungPieceEnteringTheZoneLeavesItsCarrier) {
    LevelData level;
    level.file = "levels/Level-T.json";
    level.totalMoves = 3;
    PieceData piece = BoxPiece(1, 0, 0, false);
    piece.forceDirection = {0, -3, 0};  // thrown down into the pit
    level.pieces.push_back(piece);
    level.failZones.push_back(Pit());
    Spawn(level);
    Piece(1).Interact();
    // Taken straight after the fling, while the piece still hangs from its carrier; the zone will
    // separate them.
    Engine::ObjectRef carrier = Piece(1).TempParent();
    RunSeconds(1.5);
    EXPECT_EQ(log->Count("fail"), 1);
    EXPECT_FALSE(Piece(1).Object().Parent().IsAlive()) << "detached";
    ASSERT_TRUE(carrier);
    EXPECT_TRUE(carrier->GetComponent<Engine::Rigidbody3D>()->IsKinematic());
}

// "Exactly the tolerance" must pass for every value an author would write, not only for
// binary fractions; a hair beyond the small slack must still fail.
TEST_F(GameFixture, EveryWholeDegreeOfRotationToleranceIsInclusive) {
    Spawn(Placement({0, 0, 0}, {}));
    TargetShape& shape = Shape();
    Engine::GameObject& piece = Piece(1).Object();
    // Collects the offending degrees instead of stopping at the first, so a failure prints the
    // whole pattern.
    std::vector<int> refused;
    std::vector<int> tooLenient;
    // Ends at 179 because the angle between two rotations peaks at 180; a turn of 181 would
    // measure as 179.
    for (int degrees = 1; degrees <= 179; ++degrees) {
        shape.rotationTolerance = static_cast<float>(degrees);
        piece.SetRotation(Engine::Quat::FromZDegrees(static_cast<float>(degrees)));
        if (!shape.CheckPlacements()) refused.push_back(degrees);
        piece.SetRotation(Engine::Quat::FromZDegrees(static_cast<float>(degrees) + 0.002f));
        if (shape.CheckPlacements()) tooLenient.push_back(degrees);
    }
    EXPECT_EQ(refused, std::vector<int>{}) << "turned by exactly the tolerance";
    EXPECT_EQ(tooLenient, std::vector<int>{}) << "turned 0.002 degrees beyond it";
}

TEST_F(GameFixture, EveryTenthOfPositionToleranceIsInclusive) {
    Spawn(Placement({0, 0, 0}, {}));
    TargetShape& shape = Shape();
    Engine::GameObject& piece = Piece(1).Object();
    Engine::GameObject& target = *shape.targetPositions[0].positionList[0].Get();
    std::vector<int> refused;
    std::vector<int> tooLenient;
    // The second origin has coordinates with no exact binary form, so the subtraction inside the
    // distance carries rounding error.
    for (const Engine::Vec3 from : {Engine::Vec3{0, 0, 0}, Engine::Vec3{1.3f, -0.7f, 0}}) {
        target.SetPosition(from);
        for (int k = 1; k <= 30; ++k) {
            const double distance = k * 0.1;
            shape.positionTolerance = static_cast<float>(distance);
            // Along a 3-4-5 diagonal, so neither coordinate is the tolerance itself.
            auto at = [&](double d) {
                // For k = 10 from the origin this gives (0.6, 0.8), at distance 1. The sum is done
                // in double and rounded to float once.
                return Engine::Vec3{static_cast<float>(from.x + 0.6 * d), static_cast<float>(from.y + 0.8 * d), 0};
            };
            piece.SetPosition(at(distance));
            if (!shape.IsPositionMatched(0).first) refused.push_back(k);
            // Near 3, neighbouring floats are about 2.4e-7 apart, so 2e-5 is well clear of
            // rounding and must be refused.
            piece.SetPosition(at(distance + 2e-5));
            if (shape.IsPositionMatched(0).first) tooLenient.push_back(k);
        }
    }
    EXPECT_EQ(refused, std::vector<int>{}) << "exactly k * 0.1 away";
    EXPECT_EQ(tooLenient, std::vector<int>{}) << "2e-5 beyond it";
}
