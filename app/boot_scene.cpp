#include "app/boot_scene.h"

#include "core/game_manager.h"

namespace Brikolt::App {
namespace {

void BuildBoot(Engine::Runtime& runtime) {
    using Zorvik::Brikolt::GameManager;
    Engine::ObjectRef loading = runtime.CreateObject("LoadingScreen");
    loading->SetActive(false);  // GameManager shows it on its first run

    Engine::ObjectRef manager = runtime.CreateObject("GameManager");
    auto& gameManager = manager->AddComponent<GameManager>();
    gameManager.loadingObject = loading;
}

}  // namespace

void RegisterScenes(Engine::Runtime& runtime) { runtime.Scenes().Register(kBootScene, BuildBoot); }

}  // namespace Brikolt::App
