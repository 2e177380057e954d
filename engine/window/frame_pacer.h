#pragma once
// When the window loop starts its next frame, so that the game runs its target frame rate
// whatever the display refreshes at. Times are seconds on any steady clock the caller keeps
// (the loop's real one, a test's virtual one).
//
// Without vsync, frames start on a grid one target period apart. With vsync a present returns
// at a refresh; each frame aims to be shown on the refresh nearest its place on that grid, and
// the loop sleeps until just after the refresh before it, so that present then waits for the
// right one. At 60 Hz every refresh shows a frame, at 120 Hz every second, at 90 Hz two of
// three, at 63 Hz all but about three a second: 60 updates a second in each case.

namespace Engine {

class FramePacer {
public:
    /// `targetPeriod`: seconds per game frame; `refreshPeriod`: seconds per display refresh,
    /// 0 when presenting does not wait for the display (or its rate is not known).
    FramePacer(double targetPeriod, double refreshPeriod);

    /// Call when a frame has been presented at `now`; returns the time to start the next
    /// frame (`now` or earlier: start at once).
    double Presented(double now);
    /// Call when a frame was left undrawn at `now` (nothing presented, so nothing waited for a
    /// refresh); returns when its grid says the next frame starts.
    double Idle(double now);

private:
    // Moves the grid on to the frame that ended at `now`.
    void Advance(double now);

    double m_target;
    double m_refresh;
    double m_due = -1.0;  // where the frame just presented stood on the grid; < 0 before the first
};

}  // namespace Engine
