#include "app/edit/edit_command.h"

#include <memory>
#include <optional>
#include <ostream>

#include "app/edit/edit_session.h"
#include "app/edit/editor_controller.h"
#include "app/edit/editor_scratch.h"
#include "app/edit/level_document.h"
#include "app/level_run/game_setup.h"
#include "app/window_play.h"
#include "engine/assets.h"
#include "engine/input/keyboard.h"
#include "engine/input/pointer.h"
#include "engine/materials_file.h"
#include "engine/printable.h"
#include "engine/render/scene_renderer.h"
#include "engine/runtime.h"
#include "engine/ui/ui_renderer.h"
#include "engine/window/video_subsystem.h"
#include "engine/window/window.h"
#include "engine/window/window_loop.h"
#include "services/haptics/desktop_haptics.h"
#include "services/haptics/haptics_registry.h"

namespace Zorvik::Brikolt::App {

namespace {

// The level to edit: the file of --level or --level-file, or with --new a level to be.
std::optional<LevelDocument> OpenDocument(const CommandLine& line, const Zorvik::Brikolt::LevelContext& context,
                                          std::string& error) {
    const std::filesystem::path file =
        line.levelFile ? *line.levelFile
                       : Engine::AssetPath("levels/Level-" + std::to_string(line.level.value_or(1)) + ".json");
    if (!line.newLevel) return LevelDocument::Load(file, context, error);
    std::error_code ignored;
    if (std::filesystem::exists(std::filesystem::symlink_status(file, ignored))) {
        error = Engine::Printable(file.string()) + ": already exists (open it with --level-file)";
        return std::nullopt;
    }
    return LevelDocument::New(file, context);
}

// The window and what draws into it, made in this order and gone in the reverse.
struct EditorWindow {
    Engine::SceneRenderer scene;
    std::optional<Engine::VideoSubsystem> video;
    std::unique_ptr<Engine::Window> window;
    std::unique_ptr<Engine::UiRenderer> ui;

    bool Open(std::ostream& err) {
        std::string error;
        auto materials = Engine::LoadMaterials(error);
        if (!materials) {
            err << "brikolt: " << error << '\n';
            return false;
        }
        scene.SetMaterials(std::move(*materials));
        SetUpWindowScene(scene);  // drawn as the game draws: soft edges, pins, mechanisms
        video.emplace(Engine::VideoSubsystem::Drivers::Display);
        if (!video->Ok()) {
            err << "brikolt: no display to open the editor on (" << video->Error() << ")\n";
            return false;
        }
        Engine::WindowSettings settings;
        settings.title = "Brikolt editor";
        window = Engine::Window::Open(settings, error);
        if (!window) {
            err << "brikolt: the window did not open: " << error << '\n';
            return false;
        }
        ui = std::make_unique<Engine::UiRenderer>(*window);
        AddUiOverlay(scene, *ui, *window);
        return true;
    }
};

// Runs the editor's frames until the window closes (or --frames are done). Each change makes
// a fresh runtime: the game keeps its state in singletons, one game at a time.
void RunFrames(EditorController& controller, EditorWindow& view, int frameLimit) {
    Engine::Window& window = *view.window;
    window.onKey = [&controller, &window](const std::string& key) {
        controller.Key(key, window.KeyHasCtrl(), window.KeyHasShift());
    };
    std::unique_ptr<Engine::Runtime> runtime;
    std::uint64_t frames = 0;
    auto outOfFrames = [&] { return frameLimit > 0 && frames >= static_cast<std::uint64_t>(frameLimit); };
    while (!outOfFrames()) {
        runtime.reset();
        // The pointer's presses are stamped with frame numbers, and a new runtime counts its
        // frames from 0 again: an old stamp would be a press or release that never happened.
        const Engine::Vec2 at = Engine::Pointer::Position();
        Engine::Pointer::Reset();
        Engine::Pointer::Move(at);
        Engine::Keyboard::Reset();
        runtime = std::make_unique<Engine::Runtime>(Engine::ClockKind::Real);
        controller.Rebuilt();
        controller.Build(*runtime);
        Engine::LoopSettings settings;
        settings.stop = [&] { return controller.Changed() || (++frames, outOfFrames()); };
        Engine::RunWindowLoop(
            *runtime, *view.window, [&view](Engine::Window& w) { view.scene.Draw(w); }, settings);
        if (!controller.Changed()) break;  // closed, or out of frames
    }
    runtime.reset();
    view.window->onKey = nullptr;
}

}  // namespace

int RunEdit(const CommandLine& line, std::ostream& out, std::ostream& err) {
    std::string error;
    auto context = SetUpGame(error);
    if (!context) {
        err << "brikolt: " << error << '\n';
        return 1;
    }
    auto document = OpenDocument(line, *context, error);
    if (!document) {
        err << "brikolt: " << error << '\n';
        return 1;
    }
    // What killed editors left behind goes first; a running editor's folder is kept.
    std::error_code noTemp;
    ClearEditorLeftovers(std::filesystem::temp_directory_path(noTemp), document->File());
    EditorScratch scratch;
    if (scratch.Path().empty()) {
        err << "brikolt: cannot make a scratch folder for the editor\n";
        return 1;
    }
    EditorWindow view;
    if (!view.Open(err)) return 1;
    // A test-play is a windowed run: its pops may rumble.
    const Services::HapticsScope haptics(
        std::make_shared<Services::DesktopHaptics>(Services::DesktopHaptics::Devices::Rumble));
    const int number = line.level ? *line.level : LevelNumberOf(document->File());
    EditorController controller(std::move(*document), number, scratch.Path(), *context, out);
    RunFrames(controller, view, line.frames);
    return 0;
}

}  // namespace Zorvik::Brikolt::App
