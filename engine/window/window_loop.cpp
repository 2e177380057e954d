#include "engine/window/window_loop.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/runtime.h"
#include "engine/scene_manager.h"
#include "engine/window/window.h"

namespace Engine {

FrameStats RunWindowLoop(Runtime& runtime, Window& window, const FrameHook& draw, LoopSettings settings) {
    using Clock = std::chrono::steady_clock;
    using Seconds = std::chrono::duration<double>;
    FrameStats stats;
    std::uint64_t frames = 0;
    Clock::time_point frameStart = Clock::now();
    Clock::time_point deadline = frameStart;
    while (window.PumpEvents()) {
        const int scene = runtime.Scenes().ActiveSceneSerial();
        runtime.RunFrame();
        // A scene that switched in at the end of this frame has had no first runs yet (what they
        // spawn is not there): the last frame stays up one frame longer instead.
        const bool switched = runtime.Scenes().ActiveSceneSerial() != scene;
        if (!switched) {
            window.BeginFrame();
            if (draw) draw(window);
        }
        stats.work.Add(Seconds(Clock::now() - frameStart).count());
        if (!switched) window.Present();

        const auto period = std::chrono::duration_cast<Clock::duration>(
            Seconds(1.0 / std::max(1, runtime.Time().TargetFrameRate())));
        const Clock::time_point now = Clock::now();
        if (!window.HasVsync()) {
            // Keep a steady cadence; after a long stall start afresh rather than rush to catch up.
            deadline += period;
            if (now > deadline + period) {
                deadline = now;
            } else if (now < deadline) {
                std::this_thread::sleep_until(deadline);
            }
        } else if (now - frameStart < period * 3 / 4) {
            std::this_thread::sleep_until(frameStart + period - std::chrono::milliseconds(2));
        }

        const Clock::time_point next = Clock::now();
        stats.frames.Add(Seconds(next - frameStart).count());
        frameStart = next;
        if (settings.maxFrames != 0 && ++frames >= settings.maxFrames) break;
        if (settings.stop && settings.stop()) break;
    }
    return stats;
}

}  // namespace Engine
