#include "app/window_play.h"

#include <memory>
#include <optional>
#include <ostream>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "app/boot_scene.h"
#include "app/level_run/game_setup.h"
#include "app/level_run/level_run.h"
#include "app/level_run/taps_file.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_mixer_runner.h"
#include "engine/log.h"
#include "engine/materials_file.h"
#include "engine/render/offscreen_canvas.h"
#include "engine/render/scene_renderer.h"
#include "engine/runtime.h"
#include "engine/store/data_dir.h"
#include "engine/store/prefs.h"
#include "engine/ui/font_prefetch.h"
#include "engine/ui/ui_renderer.h"
#include "engine/window/message_box.h"
#include "engine/window/video_subsystem.h"
#include "engine/window/window.h"
#include "engine/window/window_loop.h"
#include "mechanisms/mechanism_drawing.h"
#include "ui/landing_feel.h"
#include "ui/piece_marks.h"
#include "services/ad_network/ad_platform.h"
#include "services/haptics/desktop_haptics.h"
#include "services/haptics/haptics_registry.h"
#include "ui/sound_manager.h"

namespace Zorvik::Brikolt::App {
namespace {

constexpr const char* kHiddenPauseHolder = "page hidden";

// Stored progress, the settings files and the drawing's materials: what both paths share.
bool Prepare(const CommandLine& line, std::filesystem::path& dataDir, Engine::SceneRenderer& scene, std::ostream& err) {
    std::string error;
    if (!SetUpGame(error, line.levelFile)) {
        err << "brikolt: " << error << '\n';
        return false;
    }
    auto materials = Engine::LoadMaterials(error);
    if (!materials) {
        err << "brikolt: " << error << '\n';
        return false;
    }
    scene.SetMaterials(std::move(*materials));
    SetUpWindowScene(scene);
    dataDir = Engine::ResolveDataDir(line.dataDir);
    StartProgress({dataDir, line.level, line.levelFile});
    return true;
}

// Everything a windowed run holds, in the order it is made (and the reverse it goes).
struct WindowSession {
    Engine::SceneRenderer scene;
    std::unique_ptr<Engine::Window> window;
    std::optional<Engine::AudioDevice> audio;
    std::unique_ptr<Engine::UiRenderer> ui;
    std::unique_ptr<Engine::Runtime> runtime;

    void Draw(Engine::Window& w) { scene.Draw(w); }
};

}  // namespace

void SetUpWindowScene(Engine::SceneRenderer& scene) {
    scene.edgeFeather = Engine::Painter::kSoftEdge;
    scene.AddOverlay(Zorvik::Brikolt::DrawMechanisms);
    scene.AddOverlay(Zorvik::Brikolt::DrawPieceMarks);
    scene.AddOverlay(Zorvik::Brikolt::DrawLandingPuffs);
}

int AddUiOverlay(Engine::SceneRenderer& scene, Engine::UiRenderer& ui, Engine::RenderTarget& target) {
    const int overlay = scene.AddOverlay([&ui, &target](Engine::Painter&) { ui.Draw(target); });
    scene.SetLayer(
        overlay, [&ui](Engine::RenderTarget& on) { return ui.Layer(on); }, [&ui] { return ui.ShowsLastFrame(); });
    return overlay;
}

void RemoveUiOverlay(Engine::SceneRenderer& scene, int overlay) {
    scene.RemoveOverlay(overlay);
    scene.SetLayer(0, nullptr);
}

void ShowStartupMessage(const std::string& message) { Engine::ShowErrorBox("Brikolt", message); }

// Opens the session's window and the UI drawn over its scene. False, with the reason on err,
// when the window does not open.
bool OpenWindow(WindowSession& session, std::ostream& err) {
    std::string error;
    session.window = Engine::Window::Open({}, error);
    Engine::Window* window = session.window.get();
    if (!window) {
        err << "brikolt: the window did not open: " << error << '\n';
        return false;
    }
    session.ui = std::make_unique<Engine::UiRenderer>(*window);
    AddUiOverlay(session.scene, *session.ui, *window);

    // The desktop's foreground: an app-open ad may greet the player when the window comes back.
    window->onFocusChanged = [](bool focused) {
        if (Services::TestAdNetwork* network = Services::CurrentAdPlatform().network.get())
            network->SetForeground(focused);
    };
    return true;
}

// The game's runtime on the session's window, its scenes registered and the first one active.
void StartGame(WindowSession& session, const std::filesystem::path& dataDir) {
    session.runtime = std::make_unique<Engine::Runtime>(Engine::ClockKind::Real);
    Engine::Runtime& runtime = *session.runtime;
    // A hidden page (or minimised window) pauses the game as a full-screen ad does, its sounds
    // held with it; the page's script suspends the browser's audio as well.
    session.window->onShownChanged = [&runtime](bool shown) { runtime.Time().SetPaused(kHiddenPauseHolder, !shown); };
    Engine::AudioMixerRunner::Find();  // holds the sounds while the game is paused
    RegisterScenes(runtime, dataDir, true);
    runtime.Scenes().ActivateNow(0);
}

int RunWindowPlay(const CommandLine& line, std::ostream& err) {
    const Engine::FontPrefetch fonts;  // while the window opens
#ifndef __EMSCRIPTEN__
    // Only a window's run reaches for a game pad's rumble; made before the session it outlives.
    auto haptics = std::make_shared<Services::DesktopHaptics>(Services::DesktopHaptics::Devices::Rumble);
    const Services::HapticsScope hapticsScope(haptics);
#endif
    auto session = std::make_unique<WindowSession>();
    Engine::SceneRenderer& scene = session->scene;
    std::filesystem::path dataDir;
    if (!Prepare(line, dataDir, scene, err)) return 1;

    const Engine::VideoSubsystem video(Engine::VideoSubsystem::Drivers::Display);
    if (!video.Ok()) {
        err << "brikolt: no display to open the window on (" << video.Error() << ")\n";
        return 1;
    }
    if (!OpenWindow(*session, err)) return 1;
    StartGame(*session, dataDir);
#ifdef __EMSCRIPTEN__
    // The session lives as long as the page: main returns, the browser runs the frames. The
    // page's audio waits for a gesture anyway, so the device opens with the first frame.
    session->audio.emplace();
    auto still = std::make_shared<Engine::StillFrames>([s = session.get()] { return s->scene.ShowsLastFrame(*s->window); });
    Engine::RunBrowserLoop([session = std::shared_ptr<WindowSession>(std::move(session)), still,
                            first = true](Engine::FrameTimes* work) mutable {
        const Engine::FrameStep step = Engine::StepWindowFrame(
            *session->runtime, *session->window, [&session](Engine::Window& w) { session->Draw(w); }, work,
            still.get());
        // The page's loading bar is full, and goes, once the first frame is up.
        if (step == Engine::FrameStep::Presented && std::exchange(first, false))
            EM_ASM({ if (Module['brikoltFirstFrame']) Module['brikoltFirstFrame'](); });
        return step != Engine::FrameStep::Closed;
    });
#else
    Engine::LoopSettings loop;
    loop.maxFrames = static_cast<std::uint64_t>(line.frames);
    loop.showsLastFrame = [&session] { return session->scene.ShowsLastFrame(*session->window); };
    // Finding an audio device can take a tenth of a second: the first frame does not wait for
    // it. The music that boot asked for in the meantime starts once the device is there.
    loop.afterFirstPresent = [&session, &haptics] {
        session->audio.emplace();
        if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlayBgSound();
        haptics->LookForDevice();
    };
    Engine::FrameStats stats = Engine::RunWindowLoop(
        *session->runtime, *session->window, [&session](Engine::Window& w) { session->Draw(w); }, loop);
    Engine::Log::Info("Frame times: " + stats.frames.Summary() + "; work: " + stats.work.Summary());
#endif
    return 0;
}

int RunScreenshot(const CommandLine& line, std::ostream& out, std::ostream& err) {
    Engine::SceneRenderer scene;
    LevelRunOptions options;
    std::filesystem::path dataDir;
    if (!Prepare(line, dataDir, scene, err)) return 1;
    options.scenes = GameScenes(dataDir);
    std::vector<TapAction> actions;
    std::string error;
    if (!LoadStoredLevel(error)) {
        err << "brikolt: " << error << '\n';
        return 1;
    }
    if (line.taps) {
        auto taps = LoadTaps(*line.taps, error);
        if (!taps) {
            err << "brikolt: " << error << '\n';
            return 1;
        }
        actions = std::move(*taps);
        options.source = line.taps->string();
    }
    // Drawn as the window draws it (soft edges, shading), not by the fast path.
    auto canvas = Engine::OffscreenCanvas::Create(error, {.path = Engine::OffscreenCanvas::ScenePath::Geometry});
    if (!canvas) {
        err << "brikolt: no offscreen frame: " << error << '\n';
        return 1;
    }
    options.frames = line.frames;
    bool saved = false;
    options.atEnd = [&] {
        Engine::UiRenderer ui(*canvas);
        const int overlay = AddUiOverlay(scene, ui, *canvas);
        scene.Draw(*canvas);
        canvas->Present();
        RemoveUiOverlay(scene, overlay);  // the UI renderer goes with this scope
        saved = canvas->SavePng(*line.screenshot, error);
    };
    LevelRunResult result = RunLevel(options, actions, err);
    if (!saved) {
        err << "brikolt: " << error << '\n';
        return 1;
    }
    out << line.screenshot->string() << ": frame " << result.frames << ", " << result.outcome << '\n';
    return 0;
}

}  // namespace Zorvik::Brikolt::App
