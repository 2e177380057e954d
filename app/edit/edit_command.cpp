#include "app/edit/edit_command.h"

#include <stdlib.h>

#include <memory>
#include <ostream>

#include "app/boot_scene.h"
#include "app/edit/edit_session.h"
#include "app/edit/editor_scene.h"
#include "app/edit/level_document.h"
#include "app/level_run/game_setup.h"
#include "engine/assets.h"
#include "engine/json/pretty_json.h"
#include "engine/log.h"
#include "engine/materials_file.h"
#include "engine/render/scene_renderer.h"
#include "engine/runtime.h"
#include "engine/store/atomic_file.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_renderer.h"
#include "engine/window/video_subsystem.h"
#include "engine/window/window.h"
#include "engine/window/window_loop.h"
#include "mechanisms/mechanism_drawing.h"
#include "services/haptics/desktop_haptics.h"
#include "services/haptics/haptics_registry.h"

namespace Zorvik::Brikolt::App {

namespace {

enum class Request { None, Save, Play, Back };

// The editor's own scratch: copies the prover plays and the test-play's stored progress, so
// neither touches the player's data folder. Gone when the editor closes.
class Scratch {
public:
    Scratch() {
        std::string pattern = (std::filesystem::temp_directory_path() / "brikolt-edit-XXXXXX").string();
        if (mkdtemp(pattern.data())) m_path = pattern;
    }
    ~Scratch() {
        std::error_code ignored;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    [[nodiscard]] const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

}  // namespace

int RunEdit(const CommandLine& line, std::ostream& out, std::ostream& err) {
    const std::filesystem::path file =
        line.levelFile ? *line.levelFile
                       : Engine::AssetPath("levels/Level-" + std::to_string(line.level.value_or(1)) + ".json");
    const int number = line.level ? *line.level : LevelNumberOf(file);
    std::string error;
    auto context = SetUpGame(error);
    if (!context) {
        err << "brikolt: " << error << '\n';
        return 1;
    }
    auto document = LevelDocument::Load(file, *context, error);
    if (!document) {
        err << "brikolt: " << error << '\n';
        return 1;
    }
    Scratch scratch;
    if (scratch.Path().empty()) {
        err << "brikolt: cannot make a scratch folder for the editor\n";
        return 1;
    }
    auto materials = Engine::LoadMaterials(error);
    if (!materials) {
        err << "brikolt: " << error << '\n';
        return 1;
    }
    Engine::SceneRenderer scene;
    scene.SetMaterials(std::move(*materials));
    scene.AddOverlay(Zorvik::Brikolt::DrawMechanisms);

    const Engine::VideoSubsystem video(Engine::VideoSubsystem::Drivers::Display);
    if (!video.Ok()) {
        err << "brikolt: no display to open the editor on (" << video.Error() << ")\n";
        return 1;
    }
    Engine::WindowSettings windowSettings;
    windowSettings.title = "Brikolt editor";
    std::unique_ptr<Engine::Window> window = Engine::Window::Open(windowSettings, error);
    if (!window) {
        err << "brikolt: the window did not open: " << error << '\n';
        return 1;
    }
    Engine::UiRenderer ui(*window);
    scene.AddOverlay([&ui](Engine::Painter&) { ui.Draw(); });

    Request request = Request::None;
    window->onKey = [&request](const std::string& key) {
        if (key == "S") request = Request::Save;
        if (key == "P") request = Request::Play;
        if (key == "Escape") request = Request::Back;
    };
    const std::string title = file.filename().string();
    auto say = [&out](const std::string& message) { out << message << '\n' << std::flush; };
    EditorHooks hooks;
    hooks.onMoved = [&](EditableKind kind, int index, Engine::Vec2 to) {
        document->Move(kind, index, to);
        say("moved " + std::string(kind == EditableKind::Piece ? "piece " : "static part ") + std::to_string(index) +
            " to " + Engine::JsonNumber(to.x).dump() + ", " + Engine::JsonNumber(to.y).dump());
    };
    EditorView view;
    hooks.onRefused = [&](const std::string& why) {
        say(why);
        if (Engine::Text* status = view.status.Get()) status->text = why;
    };

    bool playing = false;
    // A test-play is a windowed run: its pops may rumble.
    const Services::HapticsScope haptics(
        std::make_shared<Services::DesktopHaptics>(Services::DesktopHaptics::Devices::Rumble));
    std::unique_ptr<Engine::Runtime> runtime;
    // Each mode gets a fresh runtime: the game keeps its state in singletons, one game at a time.
    auto start = [&] {
        runtime.reset();
        runtime = std::make_unique<Engine::Runtime>(Engine::ClockKind::Real);
        if (!playing) {
            runtime->Scenes().Register(
                "Editor", [&](Engine::Runtime& rt) { view = BuildEditor(rt, document->Level(), title, hooks); });
            runtime->Scenes().ActivateNow(0);
            return;
        }
        // The layout as it stands, played as the game plays a level file, from boot.
        const std::filesystem::path candidate = scratch.Path() / title;
        std::string why;
        if (!Engine::WriteFileAtomically(candidate, document->Text(), why) || !SetUpGame(why, candidate))
            say("cannot test-play: " + why);
        StartProgress({scratch.Path() / "play", number, candidate});
        RegisterScenes(*runtime, scratch.Path() / "play", true);
        runtime->Scenes().ActivateNow(0);
        say("test-playing " + title + " (Esc to come back)");
    };
    start();
    std::uint64_t frames = 0;
    for (;;) {
        Engine::LoopSettings settings;
        settings.stop = [&] {
            return request != Request::None || (line.frames > 0 && ++frames >= static_cast<std::uint64_t>(line.frames));
        };
        Engine::RunWindowLoop(
            *runtime, *window, [&scene](Engine::Window& w) { scene.Draw(w); }, settings);
        const Request handled = request;
        request = Request::None;
        if (handled == Request::None) break;  // closed, or out of frames
        if (playing && (handled == Request::Back || handled == Request::Play)) {
            playing = false;
            start();
        } else if (!playing && handled == Request::Play) {
            playing = true;
            start();
        } else if (!playing && handled == Request::Save) {
            if (Engine::Text* status = view.status.Get()) status->text = "proving " + title + "...";
            SaveResult saved = SaveLevel(*document, number, scratch.Path() / "proof");
            say(saved.message);
            for (std::size_t i = 1; i < saved.problems.size(); ++i) say("    " + saved.problems[i]);
            if (Engine::Text* status = view.status.Get()) status->text = saved.message;
        }
    }
    runtime.reset();
    return 0;
}

}  // namespace Zorvik::Brikolt::App
