#include "app/commands.h"

#include <ostream>

#include "app/boot_scene.h"
#include "app/game_setup.h"
#include "core/level/level_loader.h"
#include "core/level/materials.h"
#include "core/level/validate.h"
#include "engine/physics/physics_layers.h"
#include "engine/runtime.h"
#include "engine/store/data_dir.h"
#include "engine/printable.h"
#include "engine/store/prefs.h"

namespace Brikolt::App {

int RunHeadless(const CommandLine& line, std::ostream& err) {
    std::string error;
    if (!SetUpGame(error)) {
        err << "brikolt: " << error << '\n';
        return 1;
    }
    const std::filesystem::path dataDir = Engine::ResolveDataDir(line.dataDir);
    Engine::Prefs::Open(dataDir);
    Engine::Runtime runtime(Engine::ClockKind::Virtual);
    RegisterScenes(runtime, dataDir);
    runtime.Scenes().ActivateNow(0);
    runtime.RunFrames(line.frames);
    return 0;
}

int PrintPrefs(const CommandLine& line, std::ostream& out) {
    Engine::Prefs::Open(Engine::ResolveDataDir(line.dataDir));
    for (const auto& [key, value] : Engine::Prefs::Store().All()) out << Engine::Printable(key, key.size()) << '=' << value << '\n';
    return 0;
}

int RunValidate(const CommandLine& line, std::ostream& out, std::ostream& err) {
    std::string error;
    if (!Engine::PhysicsLayers::Load(error)) {
        err << "brikolt: " << error << '\n';
        return 1;
    }
    auto materials = Zorvik::Brikolt::LoadMaterials(error);
    if (!materials) {
        err << "brikolt: " << error << '\n';
        return 1;
    }
    Zorvik::Brikolt::LevelContext context;
    context.layers = Engine::PhysicsLayers::Names();
    for (const auto& material : *materials) context.materials.push_back(material.name);
    return Zorvik::Brikolt::ValidateLevels(line.files, context, out, err);
}

}  // namespace Brikolt::App
