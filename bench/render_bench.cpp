// The frames a window on SDL's software renderer shows (the renderer a window gets where there
// is no graphics driver), one output pixel per logical pixel, offscreen at 540 x 960: an
// offscreen canvas hands out its pixels as such a window does. The game is booted, its level
// built and its HUD up, the scene and the UI set up as the window sets them up; every game
// frame runs the runtime with time advancing, as play does, so whatever animates moves.
//
// render_frame: a game frame's drawing and present on level 1 while its tutorial hand and
// pulses move, against an empty frame (the background alone) through the same path.
// frame_at_rest: a whole game frame (update, physics, drawing and present, as the window loop
// makes them) on a level whose pieces rest and where nothing animates, against the same empty
// frame. allocations_frame: heap allocations of a whole game frame on level 1 at rest.

#include <benchmark/benchmark.h>

#include <SDL.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#include "app/boot_scene.h"
#include "app/level_run/game_setup.h"
#include "app/level_run/level_run.h"
#include "app/window_play.h"
#include "counting_allocator.h"
#include "engine/materials_file.h"
#include "engine/physics/camera.h"
#include "engine/render/detail/draw_list.h"
#include "engine/render/detail/surface_painter.h"
#include "engine/render/offscreen_canvas.h"
#include "engine/render/scene_renderer.h"
#include "engine/runtime.h"
#include "engine/store/prefs.h"
#include "engine/ui/ui_renderer.h"
#include "interleaved.h"
#include "vocabulary/prefs_handler.h"

namespace {

using namespace Engine;

// What a game frame draws with, as the window sets it up.
struct Frames {
    OffscreenCanvas& canvas;
    SceneRenderer& scene;

    /// Draws and presents the frame as the window loop does: not at all while it would show
    /// what the window shows already.
    void DrawAndPresent() {
        if (scene.ShowsLastFrame(canvas)) return;
        scene.Draw(canvas);
        canvas.Present();
    }
    /// One whole game frame: the runtime's frame with time advancing, then its drawing.
    void Whole() {
        Runtime::Current()->RunFrame();
        DrawAndPresent();
    }
};

// The empty frame: the background alone through the same path, with a painter of its own.
class EmptyFrame {
public:
    explicit EmptyFrame(OffscreenCanvas& canvas) : m_canvas(canvas) {
        const Camera* camera = Camera::Main();
        const Vec3 sky = camera ? camera->backgroundColor : Vec3{};
        auto channel = [](float v) -> std::uint8_t {
            return !(v > 0.0f) ? 0 : v >= 1.0f ? 255 : static_cast<std::uint8_t>(std::lround(v * 255.0f));
        };
        m_sky = {channel(sky.x), channel(sky.y), channel(sky.z)};
    }
    void operator()() {
        m_list.Reset(m_canvas.ViewWidth(), m_canvas.ViewHeight(), m_sky);
        SDL_RenderFlush(m_canvas.Renderer());
        m_painter.Paint(m_list, *m_canvas.DirectPixels());
        m_canvas.Present();
    }

private:
    OffscreenCanvas& m_canvas;
    detail::Rgb m_sky{};
    detail::DrawList m_list;
    detail::SurfacePainter m_painter;
};

// Boots the game on `level`, runs it past the loading screen (the level built, its HUD up, its
// pieces resting) and calls `measure` with the window's drawing set up.
void OnLevel(benchmark::State& state, int level, const std::function<void(Frames&)>& measure) {
    std::string error;
    SceneRenderer scene;
    auto materials = LoadMaterials(error);
    auto canvas = OffscreenCanvas::Create(error);
    if (!materials || !canvas || !Zorvik::Brikolt::App::SetUpGame(error)) return state.SkipWithError(error.c_str());
    scene.SetMaterials(std::move(*materials));
    Zorvik::Brikolt::App::SetUpWindowScene(scene);
    const std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() / ("brikolt-bench-render-" + std::to_string(getpid()));
    Prefs::Open(dataDir);
    Zorvik::Brikolt::PrefsHandler::DefaultValuesInitialize();
    Prefs::SetInt(Zorvik::Brikolt::PrefsHandler::CurrentLevel, level - 1);
    Prefs::SetInt(Zorvik::Brikolt::PrefsHandler::CurrentLevelNumber, level);

    Zorvik::Brikolt::App::LevelRunOptions options;
    options.scenes = Zorvik::Brikolt::App::GameScenes(dataDir);
    options.frames = 480;
    options.atEnd = [&] {
        if (!canvas->DirectPixels()) return state.SkipWithError("the offscreen canvas hands out no pixels");
        UiRenderer ui(*canvas);
        const int overlay = Zorvik::Brikolt::App::AddUiOverlay(scene, ui, *canvas);
        Frames frames{*canvas, scene};
        // The first frame draws the UI's layer and renders its texts: a start-up cost, which
        // the first-frame measure covers, not one of every frame.
        frames.Whole();
        measure(frames);
        Zorvik::Brikolt::App::RemoveUiOverlay(scene, overlay);  // the UI renderer goes with this scope
    };
    std::ostringstream messages;
    (void)Zorvik::Brikolt::App::RunLevel(options, {}, messages);
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}

void RenderFrame(benchmark::State& state) {
    OnLevel(state, 1, [&](Frames& frames) {
        EmptyFrame empty(frames.canvas);
        // The game's frame runs between the timed draws, so each draw shows a new moment.
        Bench::MeasureInterleaved(
            state, [&] { frames.DrawAndPresent(); }, empty, [] { Runtime::Current()->RunFrame(); });
    });
}
BENCHMARK(RenderFrame)->Name("render_frame");

// Level 4: no tutorial, its pieces asleep until tapped.
constexpr int kRestingLevel = 4;

void FrameAtRest(benchmark::State& state) {
    OnLevel(state, kRestingLevel, [&](Frames& frames) {
        EmptyFrame empty(frames.canvas);
        Bench::MeasureInterleaved(
            state, [&] { frames.Whole(); }, empty);
    });
}
BENCHMARK(FrameAtRest)->Name("frame_at_rest");

// Two turns of the tutorial's hand before counting: the frames' buffers have grown to what
// the hand's whole path needs, as they have a few seconds into a level.
constexpr int kWarmFrames = 150;

void AllocationsFrame(benchmark::State& state) {
    OnLevel(state, 1, [&](Frames& frames) {
        for (int i = 0; i < kWarmFrames; ++i) frames.Whole();
        std::uint64_t allocations = 0, count = 0;
        for (auto _ : state) {
            const std::uint64_t before = Bench::AllocationCount();
            frames.Whole();
            allocations += Bench::AllocationCount() - before;
            ++count;
        }
        state.counters["ratio"] = static_cast<double>(allocations) / static_cast<double>(count);
    });
}
BENCHMARK(AllocationsFrame)->Name("allocations_frame");

}  // namespace
