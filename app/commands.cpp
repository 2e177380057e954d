/*
 * Runs three of the subcommands and turns each result into an exit code. When setup fails, the
 * reason goes to the error stream and 1 is returned before a scene is built or a level is checked.
 */
#include "app/commands.h"

#include <ostream>

#include "app/boot_scene.h"
#include "app/level_run/game_setup.h"
#include "core/level/validate.h"
#include "engine/runtime.h"
#include "engine/store/data_dir.h"
#include "engine/printable.h"
#include "engine/store/prefs.h"

namespace Zorvik::Brikolt::App {

int RunHeadless(const CommandLine& line, std::ostream& err) {
    std::string error;
    const std::filesystem::path dataDir = Engine::ResolveDataDir(line.dataDir);
    if (!StartGame({dataDir, std::nullopt, std::nullopt}, error)) {
        err << "brikolt: " << error << '\n';
        return 1;
    }
    Engine::Runtime runtime(Engine::ClockKind::Virtual);
    RegisterScenes(runtime, dataDir);
    // Index 0 is the boot scene, which RegisterScenes registers first.
    runtime.Scenes().ActivateNow(0);
    runtime.RunFrames(line.frames);
    return 0;
}

// Open must come before Store(), so that the settings are read from the chosen data folder. The
// game itself is not set up.
int PrintPrefs(const CommandLine& line, std::ostream& out) {
    Engine::Prefs::Open(Engine::ResolveDataDir(line.dataDir));
    for (const auto& [key, value] : Engine::Prefs::Store().All())
        out << Engine::Printable(key, key.size()) << '=' << value << '\n';
    return 0;
}

// The files are passed on as typed, an empty list included, and the checker's result becomes the
// exit code.
int RunValidate(const CommandLine& line, std::ostream& out, std::ostream& err) {
    std::string error;
    auto context = SetUpGame(error);
    if (!context) {
        err << "brikolt: " << error << '\n';
        return 1;
    }
    return Zorvik::Brikolt::ValidateLevels(line.files, *context, out, err);
}

}  // namespace Zorvik::Brikolt::App
