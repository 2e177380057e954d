#pragma once
// The windowed main loop: events, one runtime frame, drawing, present, then pacing to the
// clock's target frame rate. Meant for a runtime on the real clock.

#include <cstdint>
#include <functional>

union SDL_Event;

#include "engine/window/frame_times.h"

namespace Engine {

class Runtime;
class Window;

/// Draws one frame into the window, after BeginFrame and before Present.
using FrameHook = std::function<void(Window&)>;

/// Tells a loop which frames need not be drawn: those for which `showsLastFrame` (asked after
/// the runtime's frame, before drawing) says the picture is the one on screen, while the
/// window was not resized, uncovered or shown again since that was presented. Such a frame is
/// neither drawn nor presented; the runtime's frame (input, audio, timers) runs as ever.
/// Watches the window's events while it lives, so it stays where it was made.
class StillFrames {
public:
    explicit StillFrames(std::function<bool()> showsLastFrame);
    ~StillFrames();
    StillFrames(const StillFrames&) = delete;
    StillFrames& operator=(const StillFrames&) = delete;

    /// Whether this frame may be left undrawn; call once a frame, before drawing.
    [[nodiscard]] bool Skip(const Window& window);
    /// The frame was drawn and presented.
    void Presented(const Window& window);
    /// Frames left undrawn so far.
    [[nodiscard]] std::uint64_t Skipped() const { return m_skipped; }

private:
    static int Watch(void* self, union SDL_Event* event);

    std::function<bool()> m_shows;
    bool m_presented = false;  // a frame was presented since the window last needed one
    int m_box[4] = {};         // where the view sat in the window then
    std::uint64_t m_skipped = 0;
};

struct LoopSettings {
    std::uint64_t maxFrames = 0;  ///< stop after this many frames; 0: until the window closes
    /// Asked after each frame; true stops the loop (the window stays open for the caller).
    std::function<bool()> stop = nullptr;
    /// Runs once after the first frame is presented, unless that was the last frame: start-up
    /// work the player need not wait for (opening the audio device).
    std::function<void()> afterFirstPresent = nullptr;
    /// Asked after each runtime frame: true when drawing would show exactly what the window
    /// shows, and the frame is then neither drawn nor presented (see StillFrames). Unset:
    /// every frame is drawn.
    std::function<bool()> showsLastFrame = nullptr;
};

struct FrameStats {
    FrameTimes frames;  ///< start to start of each frame, seconds: what the player sees
    FrameTimes work;    ///< events, runtime frame, drawing and present (its wait for a refresh included), seconds
};

/// What one frame of StepWindowFrame came to.
enum class FrameStep { Closed, Presented, Skipped, Still };

/// One frame with no pacing: events, one runtime frame, drawing and present (their time into
/// `work` when given). Closed, and nothing run, once the window was asked to close; Skipped when
/// the scene switched at its end (nothing drawn); Still when `still` says the window shows the
/// frame already (nothing drawn). The browser's main loop calls it once per animation frame;
/// RunWindowLoop paces it itself.
FrameStep StepWindowFrame(Runtime& runtime, Window& window, const FrameHook& draw, FrameTimes* work = nullptr,
                          StillFrames* still = nullptr);

/// Web only: hands the loop to the browser, which calls `frame` once per animation frame (and
/// paces it) until it returns false; returns at once, and `frame` lives as long as the page.
/// `frame` records each frame's work; a summary line is logged every 600 frames.
void RunBrowserLoop(std::function<bool(FrameTimes* work)> frame);

/// Runs frames until the window closes (or `settings.maxFrames`), paced by a FramePacer to the
/// clock's target frame rate whatever the display's refresh. A frame at whose end the scene
/// switched is neither drawn nor presented: the new scene's first runs come next frame; nor is
/// one that `settings.showsLastFrame` says is on screen already, after which the loop sleeps to
/// the next frame's time.
FrameStats RunWindowLoop(Runtime& runtime, Window& window, const FrameHook& draw, LoopSettings settings = {});

}  // namespace Engine
