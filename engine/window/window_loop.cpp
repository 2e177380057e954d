#include "engine/window/window_loop.h"

#include <algorithm>
#include <chrono>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene_manager.h"
#include "engine/window/window.h"

namespace Engine {

namespace {
using SteadyClock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;
}  // namespace

bool StepWindowFrame(Runtime& runtime, Window& window, const FrameHook& draw, FrameTimes* work) {
    const SteadyClock::time_point start = SteadyClock::now();
    if (!window.PumpEvents()) return false;
    const int scene = runtime.Scenes().ActiveSceneSerial();
    runtime.RunFrame();
    // A scene that switched in at the end of this frame has had no first runs yet (what they
    // spawn is not there): the last frame stays up one frame longer instead.
    const bool switched = runtime.Scenes().ActiveSceneSerial() != scene;
    if (!switched) {
        window.BeginFrame();
        if (draw) draw(window);
    }
    if (work) work->Add(Seconds(SteadyClock::now() - start).count());
    if (!switched) window.Present();
    return true;
}

#ifdef __EMSCRIPTEN__
namespace {

constexpr std::size_t kFrameReportEvery = 600;

struct BrowserLoop {
    std::function<bool(FrameTimes*)> frame;
    FrameTimes work;
};

void BrowserFrame(void* arg) {
    auto* loop = static_cast<BrowserLoop*>(arg);
    if (!loop->frame(&loop->work)) {
        emscripten_cancel_main_loop();
        return;
    }
    if (loop->work.Count() == kFrameReportEvery) {
        Log::Info("Frame times: work: " + loop->work.Summary());
        loop->work = {};
    }
}

}  // namespace

void RunBrowserLoop(std::function<bool(FrameTimes* work)> frame) {
    // Never freed: the page ends the program, not a return.
    emscripten_set_main_loop_arg(BrowserFrame, new BrowserLoop{std::move(frame), {}}, 0, false);
}
#endif

FrameStats RunWindowLoop(Runtime& runtime, Window& window, const FrameHook& draw, LoopSettings settings) {
    FrameStats stats;
    std::uint64_t frames = 0;
    SteadyClock::time_point frameStart = SteadyClock::now();
    SteadyClock::time_point deadline = frameStart;
    while (StepWindowFrame(runtime, window, draw, &stats.work)) {
        const auto period = std::chrono::duration_cast<SteadyClock::duration>(
            Seconds(1.0 / std::max(1, runtime.Time().TargetFrameRate())));
        const SteadyClock::time_point now = SteadyClock::now();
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

        const SteadyClock::time_point next = SteadyClock::now();
        stats.frames.Add(Seconds(next - frameStart).count());
        frameStart = next;
        if (settings.maxFrames != 0 && ++frames >= settings.maxFrames) break;
    }
    return stats;
}

}  // namespace Engine
