// Bolts and the tray, through whole frames of a built level.

#include <chrono>
#include <thread>

#include "game_fixture.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "tests/engine/audio/audio_env.h"
#include "tests/support/temp_dir.h"
#include "vocabulary/prefs_handler.h"
#include "engine/log.h"
#include "engine/tween/tweens.h"
#include "mechanisms/bolt.h"
#include "mechanisms/bolt_place.h"

using namespace GameTest;

namespace {

// Builds levels of bolted pieces and reaches into their bolts and the tray. Spawn has to come
// first in a test: BoltOf searches the running level and Seat reads the BoltPlace instance.
class BoltFixture : public GameFixture {
protected:
    /// Sleeping pieces 0..count-1 side by side, one bolt each, and `seats` tray seats.
    LevelData BoltLevel(int count, int seats) {
        LevelData level;
        level.file = "levels/Level-B.json";
        level.totalMoves = 10;
        for (int i = 0; i < count; ++i) {
            // Piece 0 lies at x = -1.5, piece 1 at 0 and piece 2 at 1.5, so neighbours are 1.5
            // apart.
            PieceData piece = BoxPiece(i, -1.5f + 1.5f * static_cast<float>(i), 0, true);
            piece.bolts.push_back({{0.2f, 0.3f, 0}});
            level.pieces.push_back(piece);
        }
        // Seats run to the right from x = -1 in steps of 0.5, all at height 4.2, well above the
        // pieces, so a flight to the tray shows up as a rise in y.
        for (int s = 0; s < seats; ++s) level.boltSeats.push_back({-1.0f + 0.5f * static_cast<float>(s), 4.2f, 0});
        level.staticParts.push_back(Floor());
        return level;
    }
    // Searches by propIndex, so a test does not depend on the order in which FindComponents lists
    // the bolts. A missing bolt throws, which ends the test instead of handing back a bad
    // reference.
    Bolt& BoltOf(int propIndex) {
        for (Bolt* bolt : runtime->FindComponents<Bolt>()) {
            if (bolt->propIndex == propIndex) return *bolt;
        }
        throw std::runtime_error("no such bolt");
    }
    static Engine::GameObject& Screw(Bolt& bolt) { return *bolt.boltTransform.Get(); }
    static Engine::Vec3 Seat(int i) { return BoltPlace::Instance->boltSeats[static_cast<std::size_t>(i)]->Position(); }
    void Frames(int n) { runtime->RunFrames(n); }
};

void ExpectNear(Engine::Vec3 a, Engine::Vec3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

}  // namespace

TEST_F(BoltFixture, WakeTimelineUnscrewsFliesToASeatAndScrewsIn) {
    Spawn(BoltLevel(1, 2));
    Bolt& bolt = BoltOf(0);
    Piece(0).Interact();  // the frame it is heard in is time 0 of the timeline
    const Engine::Vec3 home = bolt.Object().Position();
    // 60 frames a second: 0.15 s is 9 frames, 0.35 s 21, 0.85 s 51, 1.0 s 60, 1.15 s 69.
    Frames(9);
    // The screw moves in the bolt's local space while the bolt object itself stays at home; it has
    // backed out 0.5 of its final 1.5 here.
    ExpectNear(Screw(bolt).LocalPosition(), {0, 0, 0.5f});
    ExpectNear(bolt.Object().Position(), home);
    EXPECT_NE(Screw(bolt).LocalRotation(), Engine::Quat::Identity()) << "still spinning until 0.2 s";
    Frames(12);
    ExpectNear(Screw(bolt).LocalPosition(), {0, 0, 1.5f});
    ExpectNear(bolt.Object().Position(), home);  // the flight starts at 0.35 s
    // The seat is claimed when the flight starts, not on landing: the index already reads 0 while
    // the bolt is still at home.
    EXPECT_EQ(BoltPlace::Instance->lastAssignIndex, 0);
    // 21 + 15 = 36 frames, or 0.6 s, the middle of the flight from 0.35 s to 0.85 s. The checks
    // below are wide bounds between home and seat, so they do not fix the shape of the path.
    Frames(15);
    const Engine::Vec3 halfway = bolt.Object().Position();
    EXPECT_GT(halfway.y, home.y + 0.5f);
    EXPECT_LT(halfway.y, Seat(0).y - 0.1f);
    // 51 frames, the landing at 0.85 s: the bolt is on the seat while its screw is still fully
    // out.
    Frames(15);
    ExpectNear(bolt.Object().Position(), Seat(0));
    ExpectNear(Screw(bolt).LocalPosition(), {0, 0, 1.5f});
    Frames(9);
    ExpectNear(Screw(bolt).LocalPosition(), {0, 0, 0});
    Frames(9);
    EXPECT_NE(Screw(bolt).LocalRotation(), Engine::Quat::Identity()) << "the close spin is still running at 1.15 s";
    // Two frames past the 69 make 71, about 1.18 s, so the end of the spin is not checked on the
    // very frame where it is due.
    Frames(2);
    EXPECT_EQ(Screw(bolt).LocalRotation(), Engine::Quat::Identity());
    EXPECT_EQ(bolt.Object().Parent(), BoltPlace::Instance->boltSeats[0]);
    EXPECT_TRUE(bolt.IsAway());
}

TEST_F(BoltFixture, SeatsAreTakenAndFreedAsAStackAndUndoBringsBoltsHome) {
    Spawn(BoltLevel(2, 3));
    // World positions, taken before any tap, since both bolts leave home later.
    const Engine::Vec3 homeA = BoltOf(0).Object().Position();
    const Engine::Vec3 homeB = BoltOf(1).Object().Position();
    TapPiece(0);
    // The pause sets the order of the claims: piece 0 asks for its seat at 0.35 s and piece 1 at
    // 0.55 s, so their seats are 0 and 1.
    RunSeconds(0.2);
    TapPiece(1);
    RunSeconds(1.5);
    EXPECT_EQ(BoltPlace::Instance->lastAssignIndex, 1);
    ExpectNear(BoltOf(0).Object().Position(), Seat(0));
    ExpectNear(BoltOf(1).Object().Position(), Seat(1));

    CommandInvoker::UndoCommand();  // B's wake
    RunSeconds(2.0);
    EXPECT_EQ(BoltPlace::Instance->lastAssignIndex, 0);
    ExpectNear(BoltOf(1).Object().Position(), homeB);
    EXPECT_EQ(BoltOf(1).Object().Parent(), Piece(1).ObjectHandle());
    ExpectNear(BoltOf(0).Object().Position(), Seat(0));

    CommandInvoker::UndoCommand();  // A's wake
    RunSeconds(2.0);
    EXPECT_EQ(BoltPlace::Instance->lastAssignIndex, -1);
    ExpectNear(BoltOf(0).Object().Position(), homeA);
    EXPECT_EQ(Screw(BoltOf(0)).LocalRotation(), Engine::Quat::Identity());
    // The tray is already empty, so this extra release tests the lower end of the counter.
    BoltPlace::Instance->RemoveSeat();
    EXPECT_EQ(BoltPlace::Instance->lastAssignIndex, -1) << "never below -1";
}

// Two commands act on one piece here, a wake and then a fling. Undoing the fling leaves the piece
// awake, so the bolt has to keep its seat; only a return to the start calls it home.
TEST_F(BoltFixture, FlingsAndUndosAwayFromTheStartLeaveTheBoltAlone) {
    Spawn(BoltLevel(1, 2));
    TapPiece(0);
    RunSeconds(1.5);
    const Engine::Vec3 seated = BoltOf(0).Object().Position();
    TapPiece(0);  // fling
    RunSeconds(0.5);
    EXPECT_EQ(BoltPlace::Instance->lastAssignIndex, 0);
    CommandInvoker::UndoCommand();  // the fling's undo: the piece goes back to where it lay, not its start
    RunSeconds(1.5);
    EXPECT_EQ(BoltPlace::Instance->lastAssignIndex, 0);
    ExpectNear(BoltOf(0).Object().Position(), seated);
}

TEST_F(BoltFixture, ActiveByDefaultLeavesAtStartAndCompletionSendsEveryBoltHome) {
    LevelData level = BoltLevel(2, 2);
    // Piece 1 starts awake and its bolt leaves untapped, while piece 0 sleeps on with its bolt at
    // home. Completion therefore meets one bolt that is away and one that is not.
    level.pieces[1].isInSleepingState = false;
    level.pieces[1].bolts[0].isPropActiveByDefault = true;
    Spawn(level);
    // Local positions, because awake piece 1 may move: a bolt that is home again matches its old
    // place relative to the piece, not in the world.
    const Engine::Vec3 homeA = BoltOf(0).Object().LocalPosition();
    const Engine::Vec3 homeB = BoltOf(1).Object().LocalPosition();
    RunSeconds(1.5);
    EXPECT_EQ(BoltPlace::Instance->lastAssignIndex, 0);
    ExpectNear(BoltOf(1).Object().Position(), Seat(0));

    EventManager::InvokeLevelComplete();
    RunSeconds(0.5);
    EXPECT_NE(Screw(BoltOf(0)).LocalPosition(), (Engine::Vec3{0, 0, 0})) << "a bolt at home unscrews as well";
    RunSeconds(1.0);
    EXPECT_EQ(BoltOf(1).Object().Parent(), Piece(1).ObjectHandle());
    ExpectNear(BoltOf(0).Object().LocalPosition(), homeA);
    ExpectNear(BoltOf(1).Object().LocalPosition(), homeB);
    EXPECT_EQ(BoltPlace::Instance->lastAssignIndex, 0) << "completion takes no seat back";
}

TEST_F(BoltFixture, NoSeatLeftLogsAndTheBoltStaysOutUntilUndone) {
    // Capturing starts before the level exists, so the message is caught whenever it is logged.
    Engine::Log::Capture capture;
    Spawn(BoltLevel(2, 1));
    TapPiece(0);
    TapPiece(1);
    RunSeconds(1.5);
    EXPECT_TRUE(capture.Contains("No More Seat Available"));
    // The index counts requests and so runs past the single seat 0. The later undo lowers it from
    // 1 to 0; had the failed request not been counted, that undo would lower it to -1 and give
    // away the seat that piece 0's bolt still holds.
    EXPECT_EQ(BoltPlace::Instance->lastAssignIndex, 1);
    EXPECT_EQ(BoltOf(0).Object().Parent(), BoltPlace::Instance->boltSeats[0]);
    EXPECT_FALSE(BoltOf(1).Object().Parent()) << "no second seat: it stays out where it opened";
    ExpectNear(Screw(BoltOf(1)).LocalPosition(), {0, 0, 1.5f});

    CommandInvoker::UndoCommand();
    RunSeconds(2.0);
    EXPECT_EQ(BoltPlace::Instance->lastAssignIndex, 0) << "the counted request is balanced";
    EXPECT_EQ(BoltOf(1).Object().Parent(), Piece(1).ObjectHandle());
    EXPECT_EQ(BoltOf(0).Object().Parent(), BoltPlace::Instance->boltSeats[0]) << "one bolt per seat";
}

TEST_F(BoltFixture, AWakeDuringAReturnTakesOneSeatOnly) {
    Spawn(BoltLevel(1, 2));
    TapPiece(0);
    RunSeconds(1.5);
    CommandInvoker::UndoCommand();
    RunSeconds(0.5);  // the return is under way
    Piece(0).Interact();
    RunSeconds(2.0);
    // The first wake's seat has to be given back before the second wake claims one; otherwise the
    // index would be 1 and the bolt would sit on seat 1.
    EXPECT_EQ(BoltPlace::Instance->lastAssignIndex, 0);
    ExpectNear(BoltOf(0).Object().Position(), Seat(0));
}

// An undo that lands before the screw reached the tray (it asks for a seat at 0.35 s) gives
// back no seat: the next bolt out takes the next free seat, not one already held.
TEST_F(BoltFixture, AnUndoBeforeTheSeatIsAskedForFreesNoSeat) {
    Spawn(BoltLevel(2, 3));
    // Piece 1 goes first and holds seat 0, so a seat wrongly freed by piece 0's undo would show as
    // an index of -1.
    TapPiece(1);
    RunSeconds(1.5);
    ASSERT_EQ(BoltPlace::Instance->lastAssignIndex, 0);
    TapPiece(0);
    RunSeconds(0.05);
    CommandInvoker::UndoCommand();
    RunSeconds(2.0);
    EXPECT_EQ(BoltPlace::Instance->lastAssignIndex, 0) << "the seat of piece 1's bolt is still taken";
    EXPECT_EQ(BoltOf(0).Object().Parent(), Piece(0).ObjectHandle());
    TapPiece(0);
    RunSeconds(1.5);
    EXPECT_EQ(BoltOf(0).Object().Parent(), BoltPlace::Instance->boltSeats[1]) << "two screws in one seat";
    EXPECT_EQ(BoltOf(1).Object().Parent(), BoltPlace::Instance->boltSeats[0]);
}

TEST_F(BoltFixture, UnloadingMidFlightStopsEveryBoltTween) {
    Engine::ObjectRef root = Spawn(BoltLevel(2, 2));
    TapPiece(0);
    TapPiece(1);
    // Half a second lies between the start at 0.35 s and the landing at 0.85 s, so both bolts are
    // in flight when the level is destroyed.
    RunSeconds(0.5);
    EXPECT_GT(Engine::Tweens::ActiveCount(), 0u);
    runtime->Destroy(root);
    runtime->RunFrames(3);
    EXPECT_EQ(Engine::Tweens::ActiveCount(), 0u);
    RunSeconds(1.5);  // under the sanitizers: no callback reaches a freed bolt
}

TEST_F(BoltFixture, TheScrewIsHeardBackingOutAndSeatingAndNotWithSoundOff) {
    Zorvik::Brikolt::Testing::TempDir dir;
    // Both variables have to be set before the device is opened, as SDL picks its driver then. The
    // disk driver writes the samples to a file, so the test needs no sound hardware.
    AudioTest::ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    AudioTest::ScopedEnv file("SDL_DISKAUDIOFILE", (dir.Path() / "out.raw").string());
    Engine::AudioDevice device;
    ASSERT_TRUE(device.IsOpen());
    PrefsHandler::SetBool(PrefsHandler::IsSound, true);
    Spawn(BoltLevel(2, 2));
    Piece(0).Interact();
    runtime->RunFrame();
    auto* source = BoltOf(0).Object().GetComponent<Engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->IsPlaying()) << "unscrewing";
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the clip ends in real time
    Frames(45);                                                   // 0.85 s: in the seat, not yet screwing in
    EXPECT_FALSE(source->IsPlaying());
    Frames(12);
    EXPECT_TRUE(source->IsPlaying()) << "seating";

    PrefsHandler::SetBool(PrefsHandler::IsSound, false);
    // Woken only after the sound is switched off. 70 frames, about 1.17 s, take the bolt through
    // unscrewing and into the closing spin, and it must end up without any audio source.
    Piece(1).Interact();
    Frames(70);
    EXPECT_EQ(BoltOf(1).Object().GetComponent<Engine::AudioSource>(), nullptr);
}
