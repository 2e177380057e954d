/*
 * Holds one pointer state for the whole process and answers queries by comparing frame numbers.
 * Press and Release stamp the coming frame, ThisFrame() + 1, so an event fed in after frame 7
 * reads as true during frame 8 and at no other time. A stamp of 0 means it never happened. The Raw
 * queries read the stamps directly, while the Get queries first ask IsClaimed, which also drops a
 * claim that has run out.
 */
#include "engine/input/pointer.h"

#include "engine/runtime.h"

namespace Engine {
namespace {

struct PointerState {
    Vec2 position;
    bool held = false;
    std::uint64_t downFrame = 0;
    std::uint64_t upFrame = 0;
    bool claimed = false;
};

PointerState g_state;

std::uint64_t ThisFrame() {
    Runtime* runtime = Runtime::Current();
    return runtime ? runtime->Time().FrameCount() : 0;
}

}  // namespace

void Pointer::Press(Vec2 screen) {
    if (g_state.claimed && !g_state.held) g_state.claimed = false;  // a new press starts unclaimed
    g_state.position = screen;
    g_state.held = true;
    g_state.downFrame = ThisFrame() + 1;
}

void Pointer::Move(Vec2 screen) { g_state.position = screen; }

void Pointer::Release(Vec2 screen) {
    g_state.position = screen;
    g_state.held = false;
    g_state.upFrame = ThisFrame() + 1;
}

void Pointer::Reset() { g_state = {}; }

void Pointer::Claim() { g_state.claimed = true; }

bool Pointer::IsClaimed() {
    // A claim lasts through the frame of its release.
    if (g_state.claimed && !g_state.held && g_state.upFrame < ThisFrame()) g_state.claimed = false;
    return g_state.claimed;
}

bool Pointer::RawButtonDown() { return g_state.downFrame != 0 && g_state.downFrame == ThisFrame(); }

bool Pointer::RawButton() {
    std::uint64_t frame = ThisFrame();
    // A tap pressed and released between the same two frames has equal stamps: down and up both
    // read true, and this line makes the button itself read false.
    if (g_state.upFrame == frame && g_state.upFrame != 0) return false;
    return g_state.held || (g_state.downFrame == frame && g_state.downFrame != 0);
}

bool Pointer::RawButtonUp() { return g_state.upFrame != 0 && g_state.upFrame == ThisFrame(); }

bool Pointer::GetButtonDown() { return !IsClaimed() && RawButtonDown(); }

bool Pointer::GetButton() { return !IsClaimed() && RawButton(); }

bool Pointer::GetButtonUp() { return !IsClaimed() && RawButtonUp(); }

Vec2 Pointer::Position() { return g_state.position; }

}  // namespace Engine
