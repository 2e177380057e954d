/*
 * Reads the settings, then points stored progress at the level to play. SetUpGame gathers layer
 * and material names into one context, which the level loader keeps to read level files with.
 * StartGame runs that step first and opens the store only when it succeeds. LoadStoredLevel
 * depends on both, since it takes the level index from the store and the level from the registered
 * loader.
 */
#include "app/level_run/game_setup.h"

#include "app/level_run/play_area.h"
#include "app/level_run/world_look.h"
#include "engine/materials_file.h"
#include "engine/physics/physics_layers.h"
#include "engine/resources.h"
#include "engine/store/prefs.h"
#include "core/saturating_add.h"
#include "vocabulary/prefs_handler.h"
#include "vocabulary/variables.h"

namespace Zorvik::Brikolt::App {

using Zorvik::Brikolt::PrefsHandler;

std::optional<Zorvik::Brikolt::LevelContext> SetUpGame(std::string& error,
                                                       const std::optional<std::filesystem::path>& levelFile) {
    if (!Engine::PhysicsLayers::Load(error)) return std::nullopt;
    if (!LoadPlayArea(error)) return std::nullopt;
    auto materials = Engine::LoadMaterials(error);
    if (!materials) return std::nullopt;
    Zorvik::Brikolt::LevelContext context;
    context.layers = Engine::PhysicsLayers::Names();
    context.materials = Engine::MaterialNames(*materials);
    // Must follow the materials, because the looks are read against their names.
    auto looks = LoadWorldLooks(context.materials, error);
    if (!looks) return std::nullopt;
    UseWorldLooks(std::move(*looks));
    if (!levelFile) {
        Zorvik::Brikolt::RegisterLevelLoader(context);
        return context;
    }
    // A level cached earlier would otherwise be handed out without asking the loader registered
    // below.
    Engine::Resources::ClearCache();
    // The loader ignores the path it is asked for and reads the one file. It outlives this call,
    // so it holds its own copies of the context and the path.
    Engine::Resources::RegisterLoader<Zorvik::Brikolt::LevelData>(
        "Level",
        [context, file = *levelFile](std::string_view,
                                     std::string& why) -> std::shared_ptr<const Zorvik::Brikolt::LevelData> {
            auto level = Zorvik::Brikolt::LoadLevelFile(file, context, why);
            if (!level) return nullptr;
            return std::make_shared<const Zorvik::Brikolt::LevelData>(std::move(*level));
        });
    return context;
}

std::shared_ptr<const Zorvik::Brikolt::LevelData> LoadStoredLevel(std::string& error) {
    using namespace Zorvik::Brikolt;
    const int index = Engine::Prefs::GetInt(PrefsHandler::CurrentLevel);
    // The stored index counts from 0 and the files from 1, so index 4 loads Level-5. A negative
    // index, or one past the last level, falls back to Level-1. The saturating sum keeps a damaged
    // store holding the largest int from overflowing in the test.
    const int file = index < 0 || SaturatingAdd(index, 1) > Variables::TotalLevel ? 1 : index + 1;
    auto level = Engine::Resources::Load<LevelData>("Level/Level-" + std::to_string(file));
    if (!level) error = Engine::Resources::LastError();
    return level;
}

void StartProgress(const GameStart& start) {
    if (start.dataDir) {
        Engine::Prefs::Open(*start.dataDir);
    } else {
        Engine::Prefs::Use(nullptr);
    }
    // Defaults are written before the level, so that they cannot overwrite the level asked for.
    PrefsHandler::DefaultValuesInitialize();
    if (start.level) {
        // One transaction: a kill between the two would pair one level's file with another's number.
        Engine::Prefs::SetInts(
            {{PrefsHandler::CurrentLevel, *start.level - 1}, {PrefsHandler::CurrentLevelNumber, *start.level}});
    }
}

bool StartGame(const GameStart& start, std::string& error) {
    if (!SetUpGame(error, start.levelFile)) return false;
    StartProgress(start);
    return true;
}

}  // namespace Zorvik::Brikolt::App
