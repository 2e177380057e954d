#include "app/boot_scene.h"

#include "analytics/boot_objects.h"
#include "core/game_manager.h"
#include "core/game_play_manager.h"
#include "core/input_manager_2d.h"
#include "core/level_spawner.h"
#include "core/loading.h"
#include "engine/carrier/carrier_template.h"
#include "engine/physics/camera.h"

namespace Brikolt::App {
namespace {

using namespace Zorvik::Brikolt;

// Closer to the camera by this much per tap, so the piece in hand draws over the others.
constexpr float kZOffset = -0.01f;

void BuildBoot(Engine::Runtime& runtime, const std::filesystem::path& dataDir) {
    Engine::ObjectRef loading = runtime.CreateObject("LoadingScreen");
    loading->SetActive(false);  // GameManager shows it on its first run
    loading->AddComponent<Loading>().sceneName = kGameScene;

    Engine::ObjectRef manager = runtime.CreateObject("GameManager");
    manager->AddComponent<GameManager>().loadingObject = loading;

    CreateAnalyticsObjects(runtime, dataDir);
}

void BuildGame(Engine::Runtime& runtime) {
    Engine::ObjectRef camera = runtime.CreateObject("Main Camera");
    camera->SetPosition({0, 0, -10});
    camera->AddComponent<Engine::Camera>();

    Engine::ObjectRef gameplay = runtime.CreateObject("GamePlayManager");
    auto& gamePlayManager = gameplay->AddComponent<GamePlayManager>();
    gamePlayManager.zOffset = kZOffset;
    gamePlayManager.rigidbody3dObject = Engine::MakeCarrierTemplate();

    runtime.CreateObject("LevelSpawner")->AddComponent<LevelSpawner>();
    runtime.CreateObject("InputManager2D")->AddComponent<InputManager2D>();
}

}  // namespace

void RegisterScenes(Engine::Runtime& runtime, const std::filesystem::path& dataDir) {
    runtime.Scenes().Register(kBootScene, [dataDir](Engine::Runtime& rt) { BuildBoot(rt, dataDir); });
    runtime.Scenes().Register(kGameScene, BuildGame);
}

}  // namespace Brikolt::App
