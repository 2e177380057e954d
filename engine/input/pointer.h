#pragma once
// The primary pointer (the mouse's first button, or the first touch). Presses and releases
// are fed in between frames by the window or by a taps file, and read by the frame that follows.

#include <cstdint>

#include "engine/math.h"

namespace Engine {

class Pointer {
public:
    /// The pointer went down at `screen` (pixels of the view, y down); seen by the next frame.
    static void Press(Vec2 screen);
    /// The pointer moved to `screen`.
    static void Move(Vec2 screen);
    /// The pointer went up at `screen`; seen by the next frame.
    static void Release(Vec2 screen);
    /// Forgets everything (a new run, a test).
    static void Reset();
    /// The UI took the current press: until the pointer goes up again (its release included),
    /// GetButtonDown, GetButton and GetButtonUp read false for everyone else.
    static void Claim();
    [[nodiscard]] static bool IsClaimed();
    /// The raw state, for the UI that decides on claiming: whatever the claim says.
    [[nodiscard]] static bool RawButtonDown();
    [[nodiscard]] static bool RawButton();
    [[nodiscard]] static bool RawButtonUp();

    /// Went down this frame.
    [[nodiscard]] static bool GetButtonDown();
    /// Is down this frame (including the frame it went down, excluding the one it went up).
    [[nodiscard]] static bool GetButton();
    /// Went up this frame.
    [[nodiscard]] static bool GetButtonUp();
    /// Where the pointer is, in view pixels.
    [[nodiscard]] static Vec2 Position();
};

}  // namespace Engine
