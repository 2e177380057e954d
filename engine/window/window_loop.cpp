#include "engine/window/window_loop.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

#include "engine/runtime.h"
#include "engine/scene_manager.h"
#include "engine/window/frame_pacer.h"
#include "engine/window/window.h"

namespace Engine {

FrameStats RunWindowLoop(Runtime& runtime, Window& window, const FrameHook& draw, LoopSettings settings) {
    using Clock = std::chrono::steady_clock;
    using Seconds = std::chrono::duration<double>;
    FrameStats stats;
    std::uint64_t frames = 0;
    const Clock::time_point begin = Clock::now();
    auto since = [begin](Clock::time_point t) { return Seconds(t - begin).count(); };
    // With vsync on a display that does not say its rate, present alone paces the frames.
    auto pacerFor = [&window](int rate) {
        const double target = 1.0 / std::max(1, rate);
        const double refresh = window.RefreshPeriod();
        return FramePacer(target, !window.HasVsync() ? 0.0 : refresh > 0.0 ? refresh : target);
    };
    int pacedRate = runtime.Time().TargetFrameRate();
    FramePacer pacer = pacerFor(pacedRate);
    Clock::time_point frameStart = Clock::now();
    while (window.PumpEvents()) {
        const int scene = runtime.Scenes().ActiveSceneSerial();
        runtime.RunFrame();
        // A scene that switched in at the end of this frame has had no first runs yet (what they
        // spawn is not there): the last frame stays up one frame longer instead.
        const bool switched = runtime.Scenes().ActiveSceneSerial() != scene;
        if (!switched) {
            window.BeginFrame();
            if (draw) draw(window);
            window.Present();
        }
        const Clock::time_point presented = Clock::now();
        stats.work.Add(Seconds(presented - frameStart).count());

        if (runtime.Time().TargetFrameRate() != pacedRate) {
            pacedRate = runtime.Time().TargetFrameRate();
            pacer = pacerFor(pacedRate);
        }
        const double wake = pacer.Presented(since(presented));
        if (wake > since(presented)) {
            std::this_thread::sleep_until(begin + std::chrono::duration_cast<Clock::duration>(Seconds(wake)));
        }

        const Clock::time_point next = Clock::now();
        stats.frames.Add(Seconds(next - frameStart).count());
        frameStart = next;
        if (settings.maxFrames != 0 && ++frames >= settings.maxFrames) break;
        if (settings.stop && settings.stop()) break;
        // Its time falls on the next frame, which the player sees as a later one.
        if (!switched && settings.afterFirstPresent) std::exchange(settings.afterFirstPresent, nullptr)();
    }
    return stats;
}

}  // namespace Engine
