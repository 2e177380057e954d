#include "app/level_run/game_setup.h"

#include "core/level/materials.h"
#include "engine/physics/physics_layers.h"
#include "engine/store/prefs.h"
#include "vocabulary/prefs_handler.h"

namespace Brikolt::App {

using Zorvik::Brikolt::PrefsHandler;

std::optional<Zorvik::Brikolt::LevelContext> SetUpGame(std::string& error) {
    if (!Engine::PhysicsLayers::Load(error)) return std::nullopt;
    auto materials = Zorvik::Brikolt::LoadMaterials(error);
    if (!materials) return std::nullopt;
    Zorvik::Brikolt::LevelContext context;
    context.layers = Engine::PhysicsLayers::Names();
    context.materials = Zorvik::Brikolt::MaterialNames(*materials);
    Zorvik::Brikolt::RegisterLevelLoader(context);
    return context;
}

void StartProgress(const GameStart& start) {
    if (start.dataDir) {
        Engine::Prefs::Open(*start.dataDir);
    } else {
        Engine::Prefs::Use(nullptr);
    }
    PrefsHandler::DefaultValuesInitialize();
    if (start.level) {
        Engine::Prefs::SetInt(PrefsHandler::CurrentLevel, *start.level - 1);
        Engine::Prefs::SetInt(PrefsHandler::CurrentLevelNumber, *start.level);
    }
}

bool StartGame(const GameStart& start, std::string& error) {
    if (!SetUpGame(error)) return false;
    StartProgress(start);
    return true;
}

}  // namespace Brikolt::App
