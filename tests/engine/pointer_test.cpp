/*
 * Checks when a press or release becomes visible to game code. Press and Release arrive between
 * frames, and the down and up edges show for the one frame that follows. Claim hides the whole
 * press, release included, from the ordinary getters, while the Raw ones still report it. Pointer
 * state is static, so each test resets it first.
 */
#include <gtest/gtest.h>

#include "engine/input/pointer.h"
#include "engine/runtime.h"

using namespace Engine;

namespace {

struct State {
    bool down, held, up;
    friend bool operator==(const State&, const State&) = default;
};

State Read() { return {Pointer::GetButtonDown(), Pointer::GetButton(), Pointer::GetButtonUp()}; }

}  // namespace

TEST(PointerTest, PressAndReleaseAreSeenByTheFrameThatFollows) {
    Runtime runtime;
    Pointer::Reset();
    Pointer::Press({10, 20});
    // Held is already true here; only the down edge waits for a frame.
    EXPECT_EQ(Read(), (State{false, true, false})) << "not before the next frame";
    runtime.RunFrame();
    EXPECT_EQ(Read(), (State{true, true, false}));
    runtime.RunFrame();
    EXPECT_EQ(Read(), (State{false, true, false}));
    Pointer::Release({12, 22});
    runtime.RunFrame();
    EXPECT_EQ(Read(), (State{false, false, true}));
    // The position is that of the release, not of the press.
    EXPECT_EQ(Pointer::Position().x, 12.0f);
    runtime.RunFrame();
    EXPECT_EQ(Read(), (State{false, false, false}));
}

TEST(PointerTest, AClaimedPressIsHiddenUntilItsReleaseHasPassed) {
    Runtime runtime;
    Pointer::Reset();
    Pointer::Press({1, 1});
    runtime.RunFrame();
    Pointer::Claim();
    EXPECT_EQ(Read(), (State{false, false, false}));
    EXPECT_TRUE(Pointer::RawButtonDown());
    Pointer::Release({1, 1});
    runtime.RunFrame();
    EXPECT_EQ(Read(), (State{false, false, false})) << "its release stays hidden too";
    EXPECT_TRUE(Pointer::RawButtonUp());
    // No Reset in between: the claim has to end by itself once the release has passed.
    Pointer::Press({2, 2});
    runtime.RunFrame();
    EXPECT_EQ(Read(), (State{true, true, false})) << "the next press is unclaimed";
}
