// Force and motion pieces, through whole frames of a built level.

#include "game_fixture.h"
#include "engine/log.h"
#include "engine/physics/rigidbody2d.h"
#include "mechanisms/force_applier.h"
#include "mechanisms/force_receiver.h"
#include "mechanisms/level_random.h"
#include "mechanisms/random_weight.h"
#include "mechanisms/texture_animate.h"

using namespace GameTest;

namespace {

LevelData BaseLevel() {
    LevelData level;
    level.file = "levels/Level-F.json";
    level.totalMoves = 10;
    level.staticParts.push_back(Floor());
    return level;
}

/// A sleeping ball that carries an applier, above a resting receiver box that counts its hits
/// by spinning a counter piece up through an authored ApplyForce.
LevelData ApplierLevel(bool multiple) {
    LevelData level = BaseLevel();
    PieceData ball = BoxPiece(0, 0, 0, true);
    ball.mechanisms.forceApplier = true;
    // A lively bounce brings the ball back down several times, which gives the multi-shot receiver
    // more than one hit to accept.
    ball.colliders[0].bounciness = 0.9f;
    level.pieces.push_back(ball);
    PieceData target = BoxPiece(1, 0, -2.5f, false);
    ForceReceiverData receiver;
    receiver.isToDetectMultipleForce = multiple;
    // Zero force keeps the hit receiver from pushing anything itself, so what it passes on is its
    // event.
    receiver.forceAmountToReceive = 0;
    // The event finds its target by piece name, so this text has to match the name given to the
    // counter piece below.
    receiver.onForceReceive.push_back({"Counter", EventOperation::ApplyForce, ""});
    target.mechanisms.forceReceiver = receiver;
    level.pieces.push_back(target);
    PieceData counter = BoxPiece(2, 2, -2.5f, false);
    counter.name = "Counter";
    ForceReceiverData push;
    push.isToDetectMultipleForce = true;
    push.forceAmountToReceive = 1;
    push.forceReceiveDirection = {0, 0};
    counter.mechanisms.forceReceiver = push;
    level.pieces.push_back(counter);
    return level;
}

ForceReceiver& ReceiverOf(InteractableProp& piece) { return *piece.Object().GetComponent<ForceReceiver>(); }

}  // namespace

TEST_F(GameFixture, ApplierHitsAOneShotReceiverOnceAndAMultiShotOneEveryTime) {
    for (bool multiple : {false, true}) {
        SCOPED_TRACE(multiple ? "multi-shot" : "one-shot");
        // Calling TearDown and SetUp by hand gives each case a fresh level within one test. The
        // pair stays balanced: the framework's own SetUp is closed by the first TearDown here, and
        // its final TearDown closes the last SetUp.
        TearDown();
        SetUp();
        Spawn(ApplierLevel(multiple));
        int runs = 0;
        // Added after Spawn, since the receiver component exists only then; it counts next to the
        // authored event and does not replace it.
        ReceiverOf(Piece(1)).onForceReceive.AddListener([&runs] { ++runs; });
        Piece(0).Interact();
        RunSeconds(4.0);  // the bouncy ball lands on the receiver again and again
        EXPECT_TRUE(ReceiverOf(Piece(1)).isAlreadyReceived);
        if (multiple) {
            // The number of bounces depends on the physics, so this is only a lower bound, while a
            // one-shot receiver has to give exactly one run.
            EXPECT_GE(runs, 2);
        } else {
            EXPECT_EQ(runs, 1);
        }
        // The authored ApplyForce reached the counter piece.
        EXPECT_TRUE(ReceiverOf(Piece(2)).isAlreadyReceived);
    }
}

// Calls the receiver directly, without contacts, so there are exactly three hits. The one-shot
// case accepts the first, the other two accept all three.
TEST_F(GameFixture, ReceiverRunsItsEventAndImpulseOncePerAcceptedHit) {
    struct Case {
        const char* name;
        bool multiple;
        bool torque;
        int expectedRuns;
    };
    for (const Case& c :
         {Case{"one-shot", false, false, 1}, Case{"multi-shot", true, false, 3}, Case{"torque", true, true, 3}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        LevelData level = BaseLevel();
        PieceData target = BoxPiece(0, 0, 0, false);
        // Without gravity the pieces move only by what the receiver applies, so the velocities
        // below can be compared with exact figures.
        target.body.gravityScale = 0;
        target.name = "Target";
        PieceData other = BoxPiece(1, 2, 0, false);
        other.body.gravityScale = 0;
        other.name = "Other";
        ForceReceiverData receiver;
        receiver.isToDetectMultipleForce = c.multiple;
        receiver.isToAddForce = c.torque;
        receiver.torqueAmt = 2;
        receiver.forceAmountToReceive = 2;
        receiver.forceReceiveDirection = {1, 0};
        // The impulse goes to the piece of this name and not to the one that was hit, which is why
        // the target's own speed has to stay at zero.
        receiver.bodyToApplyForce = "Other";
        target.mechanisms.forceReceiver = receiver;
        level.pieces = {target, other};
        Spawn(level);
        int runs = 0;
        ReceiverOf(Piece(0)).onForceReceive.AddListener([&runs] { ++runs; });
        Engine::Log::Capture capture;
        // No frame runs between the hits, so the impulses add up on the body before any step of
        // the physics: 2 × 1 = 2 for one-shot and 2 × 3 = 6 for multi-shot.
        for (int i = 0; i < 3; ++i) ReceiverOf(Piece(0)).ApplyForce();
        EXPECT_EQ(runs, c.expectedRuns);
        if (c.torque) {
            EXPECT_NEAR(Piece(1).Body()->Velocity().x, 0, 1e-6) << "a torque receiver pushes nobody";
            EXPECT_GT(Piece(0).Body()->AngularVelocity(), 0);
            // This log line tells which way a hit went: it appears when a push is applied and must
            // be absent for a torque.
            EXPECT_FALSE(capture.Contains("Apppppdfaspasdfashd"));
        } else {
            // Impulse 2 N·s on 1 kg, per accepted hit, to the named body.
            EXPECT_NEAR(Piece(1).Body()->Velocity().x, 2.0f * static_cast<float>(c.expectedRuns), 1e-4);
            EXPECT_NEAR(Piece(0).Body()->Velocity().x, 0, 1e-6);
            EXPECT_TRUE(capture.Contains("Apppppdfaspasdfashd"));
        }
    }
}

TEST_F(GameFixture, DisabledApplierDoesNothingOnContact) {
    Spawn(ApplierLevel(true));
    // Switched off before the ball is woken. The receiver is the multi-shot kind, so its flag
    // would be set by any hit that still came through.
    Piece(0).Object().GetComponent<ForceApplier>()->SetEnabled(false);
    Piece(0).Interact();
    RunSeconds(3.0);
    EXPECT_FALSE(ReceiverOf(Piece(1)).isAlreadyReceived);
}

TEST_F(GameFixture, BeltCarriesARestingBoxAtItsSpeedWhateverTheDirectionsLength) {
    // The first two directions differ only in length and must carry the box equally far; the zero
    // direction must leave it where it is.
    for (Engine::Vec2 direction : {Engine::Vec2{-1, 0}, Engine::Vec2{-3, 0}, Engine::Vec2{0, 0}}) {
        SCOPED_TRACE(direction.x);
        TearDown();
        SetUp();
        LevelData level = BaseLevel();
        level.staticParts[0].mechanisms.gearBelt = GearBeltData{direction, 0.5f};
        level.pieces.push_back(BoxPiece(0, 0, -2.5f, false));
        Spawn(level);
        RunSeconds(0.5);  // settled on the belt
        // Measured from the settled position, so a shift during the drop onto the belt does not
        // count.
        const float x0 = Piece(0).Object().Position().x;
        RunSeconds(2.0);
        const float moved = Piece(0).Object().Position().x - x0;
        // Speed 0.5 for 2 s gives 1.0 to the left, for {-1, 0} and {-3, 0} alike; using the raw
        // length would give 3.0 for the second.
        EXPECT_NEAR(moved, direction.x == 0 ? 0.0f : -1.0f, 0.03f);
        EXPECT_NEAR(Piece(0).Body()->Velocity().x, 0, 0.05f) << "moved by position, not velocity";
    }
}

TEST_F(GameFixture, ConstraintSwitchFreesAFrozenBodyOnAHit) {
    LevelData level = BaseLevel();
    PieceData frozen = BoxPiece(0, 0, 0, false);
    frozen.name = "Frozen";
    // All three freezes are set, so the piece can neither fall nor turn until the switch is
    // thrown.
    frozen.body.freezePositionX = frozen.body.freezePositionY = frozen.body.freezeRotation = true;
    frozen.mechanisms.positionConstraints = PositionConstraintsData{};
    ForceReceiverData receiver;
    // The piece names itself as the target: its own receiver, when hit, releases its own body.
    receiver.onForceReceive.push_back({"Frozen", EventOperation::SetPositionConstraint, ""});
    frozen.mechanisms.forceReceiver = receiver;
    level.pieces.push_back(frozen);
    Spawn(level);
    RunSeconds(0.5);
    EXPECT_NEAR(Piece(0).Object().Position().y, 0, 1e-4) << "held in the air";
    ReceiverOf(Piece(0)).ApplyForce();
    RunSeconds(0.5);
    EXPECT_LT(Piece(0).Object().Position().y, -0.5f);
    EXPECT_FALSE(Piece(0).Body()->FreezeRotation());
}

TEST_F(GameFixture, RandomMassStaysInRangeAndIsDrawnOncePerRun) {
    // Builds a new level for the seed, hits the piece five times and returns the mass read after
    // each hit. The rebuild matters, because the mass is drawn once per run.
    auto masses = [this](int seed) {
        TearDown();
        SetUp();
        LevelData level = BaseLevel();
        level.randomSeed = seed;
        PieceData piece = BoxPiece(0, 0, 0, false);
        piece.name = "Heavy";
        piece.mechanisms.randomWeight = RandomWeightData{0.3f, 5};
        ForceReceiverData receiver;
        receiver.isToDetectMultipleForce = true;
        receiver.onForceReceive.push_back({"Heavy", EventOperation::SetRandomMass, ""});
        piece.mechanisms.forceReceiver = receiver;
        level.pieces.push_back(piece);
        Spawn(level);
        std::vector<float> drawn;
        for (int i = 0; i < 5; ++i) {
            ReceiverOf(Piece(0)).ApplyForce();
            drawn.push_back(Piece(0).Body()->Mass());
        }
        return drawn;
    };
    // One draw a run, shown to the player from the start: every hit sets that same mass.
    std::vector<float> firsts;
    for (int seed = 1; seed <= 30; ++seed) {
        const std::vector<float> run = masses(seed);
        // All five readings have to equal the first one, so a second draw in the same run would
        // show here.
        EXPECT_EQ(std::count(run.begin(), run.end(), run.front()), 5) << "seed " << seed;
        EXPECT_GE(run.front(), 0.3f);
        EXPECT_LE(run.front(), 5.0f);
        firsts.push_back(run.front());
    }
    // The range is 4.7 wide. A spread above 2 over 30 seeds shows that the seed really moves the
    // draw, which the range checks alone would not: a constant mass would pass them.
    EXPECT_GT(*std::max_element(firsts.begin(), firsts.end()) - *std::min_element(firsts.begin(), firsts.end()), 2.0f);
    // Each call builds its level afresh, so equal results come from the seed and not from a mass
    // kept over.
    EXPECT_EQ(masses(7), masses(7)) << "the same seed, the same mass";
    EXPECT_NE(masses(8), masses(7));
    LevelRandom::Seed(1);
    for (int i = 0; i < 1000; ++i) {
        // An empty range must return its bound exactly, with no rounding, on every draw.
        float v = LevelRandom::Range(2, 2);
        ASSERT_EQ(v, 2.0f);
    }
}

TEST_F(GameFixture, TextureOffsetGrowsByItsSpeedsEveryFrame) {
    LevelData level = BaseLevel();
    // Both speeds are 0.1 a second, so 10 s should add 0.1 × 10 = 1.0 to each axis.
    level.staticParts[0].mechanisms.textureAnimate = TextureAnimateData{0, 0.1f, 0.1f};
    level.pieces.push_back(BoxPiece(0, 0, 0, true));
    Engine::ObjectRef root = Spawn(level);
    // Searched from the root, because the component sits on a static part below it and not on a
    // piece.
    auto* scroll = root->GetComponentInChildren<TextureAnimate>();
    auto* renderer = scroll->myRenderer.Get();
    ASSERT_NE(renderer, nullptr);
    const Engine::Vec2 start = renderer->GetTextureOffset(0, TextureAnimate::kMainTexture);
    RunSeconds(10.0);
    const Engine::Vec2 end = renderer->GetTextureOffset(0, TextureAnimate::kMainTexture);
    // The offset keeps growing and is not wrapped at 1: a wrapped one would come back to the start
    // and give a difference of 0.
    EXPECT_NEAR(end.x - start.x, 1.0f, 1e-3);
    EXPECT_NEAR(end.y - start.y, 1.0f, 1e-3);
    EXPECT_EQ(scroll->MovingVector(), end);
}
