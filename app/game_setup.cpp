/*
 * Prepares what a level needs before it can load: the physics layers first, then the materials,
 * whose names go into the context levels are checked against. Without a levelFile the usual loader
 * is registered; with one, every "Level" request gets that file whatever name it asks for.
 */
#include "app/game_setup.h"

#include "core/level/level_loader.h"
#include "core/level/materials.h"
#include "engine/physics/physics_layers.h"
#include "engine/resources.h"

namespace Brikolt::App {

bool SetUpGame(std::string& error, const std::optional<std::filesystem::path>& levelFile) {
    if (!Engine::PhysicsLayers::Load(error)) return false;
    auto materials = Zorvik::Brikolt::LoadMaterials(error);
    if (!materials) return false;
    Zorvik::Brikolt::LevelContext context;
    context.layers = Engine::PhysicsLayers::Names();
    for (const auto& material : *materials) context.materials.push_back(material.name);
    if (!levelFile) {
        Zorvik::Brikolt::RegisterLevelLoader(std::move(context));
        return true;
    }
    // Levels cached earlier are dropped, or a request could be answered from the cache instead of
    // from this file.
    Engine::Resources::ClearCache();
    Engine::Resources::RegisterLoader<Zorvik::Brikolt::LevelData>(
        "Level", [context = std::move(context), file = *levelFile](std::string_view, std::string& why)
                     -> std::shared_ptr<const Zorvik::Brikolt::LevelData> {
            auto level = Zorvik::Brikolt::LoadLevelFile(file, context, why);
            if (!level) return nullptr;
            return std::make_shared<const Zorvik::Brikolt::LevelData>(std::move(*level));
        });
    return true;
}

}  // namespace Brikolt::App
