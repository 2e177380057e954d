#include "app/commands.h"

#include <ostream>

#include "app/boot_scene.h"
#include "engine/runtime.h"
#include "engine/store/data_dir.h"
#include "engine/store/prefs.h"

namespace Brikolt::App {

int RunHeadless(const CommandLine& line) {
    Engine::Prefs::Open(Engine::ResolveDataDir(line.dataDir));
    Engine::Runtime runtime(Engine::ClockKind::Virtual);
    RegisterScenes(runtime);
    runtime.Scenes().ActivateNow(0);
    runtime.RunFrames(line.frames);
    return 0;
}

int PrintPrefs(const CommandLine& line, std::ostream& out) {
    Engine::Prefs::Open(Engine::ResolveDataDir(line.dataDir));
    for (const auto& [key, value] : Engine::Prefs::Store().All()) out << key << '=' << value << '\n';
    return 0;
}

}  // namespace Brikolt::App
