#include "app/level_run/game_setup.h"

#include "core/level/level_loader.h"
#include "core/level/materials.h"
#include "engine/physics/physics_layers.h"

namespace Brikolt::App {

bool SetUpGame(std::string& error) {
    if (!Engine::PhysicsLayers::Load(error)) return false;
    auto materials = Zorvik::Brikolt::LoadMaterials(error);
    if (!materials) return false;
    Zorvik::Brikolt::LevelContext context;
    context.layers = Engine::PhysicsLayers::Names();
    for (const auto& material : *materials) context.materials.push_back(material.name);
    Zorvik::Brikolt::RegisterLevelLoader(std::move(context));
    return true;
}

}  // namespace Brikolt::App
