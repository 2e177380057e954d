// The frame a window on SDL's software renderer draws (the renderer a window gets where there
// is no graphics driver), one output pixel per logical pixel: level 1 with its HUD, the scene
// and the UI set up as the window sets them up, painted into the target's own pixels, and the
// present; against an empty frame (the background alone) through the same path. Offscreen at
// 540 x 960: an offscreen canvas hands out its pixels as such a window does.
//
// Level 1's pieces rest and its UI is still, so ours is a still frame: the scene renderer's
// painter makes the writes it kept from an earlier frame again (every pixel still written,
// the scene and the UI still walked). The empty frame has a painter of its own that lives as
// long, so it is kept and made again alike.

#include <benchmark/benchmark.h>

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/boot_scene.h"
#include "app/level_run/game_setup.h"
#include "app/level_run/level_run.h"
#include "app/window_play.h"
#include "vocabulary/prefs_handler.h"
#include "engine/physics/camera.h"
#include "engine/render/detail/draw_list.h"
#include "engine/render/detail/surface_painter.h"
#include "engine/materials_file.h"
#include "engine/render/offscreen_canvas.h"
#include "engine/render/scene_renderer.h"
#include "engine/store/prefs.h"
#include "engine/ui/ui_renderer.h"
#include "interleaved.h"

namespace {

using namespace Engine;

void RenderFrame(benchmark::State& state) {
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
    Prefs::SetInt(Zorvik::Brikolt::PrefsHandler::CurrentLevel, 0);
    Prefs::SetInt(Zorvik::Brikolt::PrefsHandler::CurrentLevelNumber, 1);

    Zorvik::Brikolt::App::LevelRunOptions options;
    options.scenes = Zorvik::Brikolt::App::GameScenes(dataDir);
    options.frames = 480;  // past the loading screen: level 1 is built, its HUD up, its pieces resting
    options.atEnd = [&] {
        UiRenderer ui(*canvas);
        const int overlay = Zorvik::Brikolt::App::AddUiOverlay(scene, ui, *canvas);
        SDL_Surface* pixels = canvas->DirectPixels();
        if (!pixels) return state.SkipWithError("the offscreen canvas hands out no pixels");
        const Camera* camera = Camera::Main();
        const Vec3 sky = camera ? camera->backgroundColor : Vec3{};
        auto channel = [](float v) -> std::uint8_t {
            return !(v > 0.0f) ? 0 : v >= 1.0f ? 255 : static_cast<std::uint8_t>(std::lround(v * 255.0f));
        };
        detail::DrawList empty;
        detail::SurfacePainter emptyPainter;
        auto frame = [&] {
            scene.Draw(*canvas);
            canvas->Present();
        };
        // The first frame draws the UI's layer and renders its texts: a start-up cost, which the
        // first-frame measure covers, not one of every frame.
        frame();
        Bench::MeasureInterleaved(state, frame, [&] {
            empty.Reset(canvas->ViewWidth(), canvas->ViewHeight(), {channel(sky.x), channel(sky.y), channel(sky.z)});
            SDL_RenderFlush(canvas->Renderer());
            emptyPainter.Paint(empty, *pixels);
            canvas->Present();
        });
        Zorvik::Brikolt::App::RemoveUiOverlay(scene, overlay);  // the UI renderer goes with this scope
    };
    std::ostringstream messages;
    (void)Zorvik::Brikolt::App::RunLevel(options, {}, messages);
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}
BENCHMARK(RenderFrame)->Name("render_frame");

}  // namespace
