#pragma once
// The keys the game answers. Presses are fed in between frames by the window (Escape, or a
// phone's back key) or by a taps file, and read by the frame that follows, like the pointer.

#include <cstdint>

namespace Engine {

enum class Key : std::uint8_t {
    Back,  ///< close the top panel
};

class Keyboard {
public:
    /// `key` went down; seen by the next frame. Two presses before that frame are one.
    static void Press(Key key);
    /// Forgets everything (a new run, a test).
    static void Reset();
    /// Went down this frame.
    [[nodiscard]] static bool GetKeyDown(Key key);
};

}  // namespace Engine
