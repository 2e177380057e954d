#pragma once
// The windowed main loop: events, one runtime frame, drawing, present, then pacing to the
// clock's target frame rate. Meant for a runtime on the real clock.

#include <cstdint>
#include <functional>

#include "engine/window/frame_times.h"

namespace Engine {

class Runtime;
class Window;

/// Draws one frame into the window, after BeginFrame and before Present.
using FrameHook = std::function<void(Window&)>;

struct LoopSettings {
    std::uint64_t maxFrames = 0;  ///< stop after this many frames; 0: until the window closes
    /// Asked after each frame; true stops the loop (the window stays open for the caller).
    std::function<bool()> stop = nullptr;
    /// Runs once after the first frame is presented, unless that was the last frame: start-up
    /// work the player need not wait for (opening the audio device).
    std::function<void()> afterFirstPresent = nullptr;
};

struct FrameStats {
    FrameTimes frames;  ///< start to start of each frame, seconds: what the player sees
    FrameTimes work;    ///< events, runtime frame, drawing and present (its wait for a refresh included), seconds
};

/// What one frame of StepWindowFrame came to.
enum class FrameStep { Closed, Presented, Skipped };

/// One frame with no pacing: events, one runtime frame, drawing and present (their time into
/// `work` when given). Closed, and nothing run, once the window was asked to close; Skipped when
/// the scene switched at its end (nothing drawn). The browser's main loop calls it once per
/// animation frame; RunWindowLoop paces it itself.
FrameStep StepWindowFrame(Runtime& runtime, Window& window, const FrameHook& draw, FrameTimes* work = nullptr);

/// Web only: hands the loop to the browser, which calls `frame` once per animation frame (and
/// paces it) until it returns false; returns at once, and `frame` lives as long as the page.
/// `frame` records each frame's work; a summary line is logged every 600 frames.
void RunBrowserLoop(std::function<bool(FrameTimes* work)> frame);

/// Runs frames until the window closes (or `settings.maxFrames`), paced by a FramePacer to the
/// clock's target frame rate whatever the display's refresh. A frame at whose end the scene
/// switched is neither drawn nor presented: the new scene's first runs come next frame.
FrameStats RunWindowLoop(Runtime& runtime, Window& window, const FrameHook& draw, LoopSettings settings = {});

}  // namespace Engine
