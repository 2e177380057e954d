#include "engine/window/window_loop.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <SDL.h>

#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene_manager.h"
#include "engine/window/frame_pacer.h"
#include "engine/window/window.h"

namespace Engine {

namespace {
using SteadyClock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;
}  // namespace

StillFrames::StillFrames(std::function<bool()> showsLastFrame) : m_shows(std::move(showsLastFrame)) {
    SDL_AddEventWatch(&StillFrames::Watch, this);
}

StillFrames::~StillFrames() { SDL_DelEventWatch(&StillFrames::Watch, this); }

int StillFrames::Watch(void* self, SDL_Event* event) {
    // Whatever the window shows may be gone: the next frame is drawn whole.
    if (event->type == SDL_WINDOWEVENT) {
        switch (event->window.event) {
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SIZE_CHANGED: static_cast<StillFrames*>(self)->m_presented = false; break;
            default: break;
        }
    } else if (event->type == SDL_RENDER_TARGETS_RESET || event->type == SDL_RENDER_DEVICE_RESET) {
        static_cast<StillFrames*>(self)->m_presented = false;
    }
    return 1;
}

bool StillFrames::Skip(const Window& window) {
    // Asked every frame, so that what it compares against is always the last frame's.
    const bool shows = m_shows && m_shows();
    const Letterbox& box = window.Mapping().box;
    const bool inPlace = m_box[0] == box.x && m_box[1] == box.y && m_box[2] == box.width && m_box[3] == box.height;
    const bool skip = shows && m_presented && inPlace;
    if (skip) ++m_skipped;
    return skip;
}

void StillFrames::Presented(const Window& window) {
    const Letterbox& box = window.Mapping().box;
    m_box[0] = box.x;
    m_box[1] = box.y;
    m_box[2] = box.width;
    m_box[3] = box.height;
    m_presented = true;
}

FrameStep StepWindowFrame(Runtime& runtime, Window& window, const FrameHook& draw, FrameTimes* work,
                          StillFrames* still) {
    const SteadyClock::time_point start = SteadyClock::now();
    if (!window.PumpEvents()) return FrameStep::Closed;
    const int scene = runtime.Scenes().ActiveSceneSerial();
    runtime.RunFrame();
    // A scene that switched in at the end of this frame has had no first runs yet (what they
    // spawn is not there): the last frame stays up one frame longer instead.
    const bool switched = runtime.Scenes().ActiveSceneSerial() != scene;
    FrameStep step = switched ? FrameStep::Skipped : FrameStep::Presented;
    if (!switched && still && still->Skip(window)) step = FrameStep::Still;
    if (step == FrameStep::Presented) {
        window.BeginFrame();
        if (draw) draw(window);
        window.Present();
        if (still) still->Presented(window);
    }
    if (work) work->Add(Seconds(SteadyClock::now() - start).count());
    return step;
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
    const SteadyClock::time_point begin = SteadyClock::now();
    auto since = [begin](SteadyClock::time_point t) { return Seconds(t - begin).count(); };
    // With vsync on a display that does not say its rate, present alone paces the frames.
    auto pacerFor = [&window](int rate) {
        const double target = 1.0 / std::max(1, rate);
        const double refresh = window.RefreshPeriod();
        return FramePacer(target, !window.HasVsync() ? 0.0 : refresh > 0.0 ? refresh : target);
    };
    int pacedRate = runtime.Time().TargetFrameRate();
    FramePacer pacer = pacerFor(pacedRate);
    std::optional<StillFrames> still;
    if (settings.showsLastFrame) still.emplace(std::move(settings.showsLastFrame));
    SteadyClock::time_point frameStart = SteadyClock::now();
    for (;;) {
        const FrameStep step = StepWindowFrame(runtime, window, draw, nullptr, still ? &*still : nullptr);
        if (step == FrameStep::Closed) break;
        const SteadyClock::time_point presented = SteadyClock::now();
        stats.work.Add(Seconds(presented - frameStart).count());

        if (runtime.Time().TargetFrameRate() != pacedRate) {
            pacedRate = runtime.Time().TargetFrameRate();
            pacer = pacerFor(pacedRate);
        }
        // An undrawn frame waits on no refresh: the loop sleeps to the next frame's time.
        const double wake = step == FrameStep::Still ? pacer.Idle(since(presented)) : pacer.Presented(since(presented));
        if (wake > since(presented)) {
            std::this_thread::sleep_until(begin + std::chrono::duration_cast<SteadyClock::duration>(Seconds(wake)));
        }

        const SteadyClock::time_point next = SteadyClock::now();
        stats.frames.Add(Seconds(next - frameStart).count());
        frameStart = next;
        if (settings.maxFrames != 0 && ++frames >= settings.maxFrames) break;
        if (settings.stop && settings.stop()) break;
        // Its time falls on the next frame, which the player sees as a later one.
        if (step == FrameStep::Presented && settings.afterFirstPresent)
            std::exchange(settings.afterFirstPresent, nullptr)();
    }
    return stats;
}

}  // namespace Engine
