/*
 * Puts the boot scene and the game scene together in code and registers one builder for each. The
 * boot builder makes the loading screen, the game manager, the analytics and ad objects and the
 * sound player; the game builder makes the camera, the input and the objects that run and decorate
 * a level. Nothing is built at registration: the builders run later, when the runtime loads their
 * scene. Inside a builder the order counts wherever a step uses an object that an earlier step
 * made.
 */
#include "app/boot_scene.h"

#include "app/boot_objects.h"
#include "app/screens/ad_screens.h"
#include "app/screens/game_screens.h"
#include "app/level_run/play_area.h"
#include "app/splash_scene.h"
#include "app/level_run/world_look.h"
#include "vocabulary/game_manager.h"
#include "core/game_play_manager.h"
#include "core/input_manager_2d.h"
#include "core/level_spawner.h"
#include "core/loading.h"
#include "engine/carrier/carrier_template.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_library.h"
#include "engine/physics/camera.h"
#include "engine/ui/canvas.h"
#include "hints/level_hints.h"
#include "ui/effect_manager.h"
#include "ui/sound_manager.h"
#include "ui/landing_feel.h"
#include "ui/piece_looks.h"
#include "ui/target_silhouettes.h"
#include "ui/weight_labels.h"

namespace Zorvik::Brikolt::App {
namespace {

using namespace Zorvik::Brikolt;

// Closer to the camera by this much per tap, so the piece in hand draws over the others.
constexpr float kZOffset = -0.01f;

// The one sound player: made in the boot scene, which is never loaded again, and kept alive.
void BuildSoundManager(Engine::Runtime& runtime) {
    // The library is a local here and a temporary in BuildGame, so the clips it hands out have to
    // stay usable after it is gone.
    Engine::ClipLibrary clips;
    Engine::ObjectRef object = runtime.CreateObject("SoundManager");
    auto& music = object->AddComponent<Engine::AudioSource>();
    music.outputGroup = Engine::AudioGroup::Music;
    music.clip = clips.Get("background");
    music.loop = true;
    auto& effects = object->AddComponent<Engine::AudioSource>();
    auto& sound = object->AddComponent<SoundManager>();
    // The sound manager is given the addresses of two components on its own object. The first
    // source loops the music in the Music group; the second gets no clip here, because the effects
    // come from the array below, paired with their names.
    sound.backgroundSoundSource = &music;
    sound.gamePlayEffectsSource = &effects;
    sound.SoundDataArray = {{clips.Get("complete"), Variables::SoundName::Complete},
                            {clips.Get("complete_intro"), Variables::SoundName::CompleteIntro},
                            {clips.Get("fail"), Variables::SoundName::Fail},
                            {clips.Get("drop"), Variables::SoundName::Drop}};
}

void BuildBoot(Engine::Runtime& runtime, const std::filesystem::path& dataDir, bool splash) {
    // Made before the game manager, which is handed this object.
    Engine::ObjectRef loading = Screens::BuildLoadingScreen(runtime);
    loading->SetActive(false);  // GameManager shows it on its first run
    loading->AddComponent<Loading>().sceneName = kGameScene;

    Engine::ObjectRef manager = runtime.CreateObject("GameManager");
    manager->AddComponent<GameManager>().loadingObject = loading;

    // Has to come before DressNoVideoPanel, since the no-video panel is created in here.
    CreateAnalyticsObjects(runtime, dataDir);
    Screens::DressNoVideoPanel(runtime);
    Screens::BuildAdScreens(runtime);
    BuildSoundManager(runtime);
    if (splash) BuildSplash(runtime);
}

void BuildGame(Engine::Runtime& runtime) {
    Engine::ObjectRef camera = runtime.CreateObject("Main Camera");
    const PlayArea& area = GamePlayArea();
    // The camera stands at z -10 and the pieces in front of it, which is why a negative offset
    // brings a piece closer.
    camera->SetPosition({area.Centre().x, area.Centre().y, -10});
    auto& view = camera->AddComponent<Engine::Camera>();
    view.backgroundColor = {0.925f, 0.902f, 0.855f};  // warm paper
    // The size and the viewport come from the same play area as the position. Changing one of them
    // alone would shift or scale the picture against the area in which levels are played.
    view.orthographicSize = area.HalfHeight();
    view.viewportOrigin = area.ViewportOrigin();
    view.viewportSize = area.ViewportSize();

    Engine::ObjectRef gameplay = runtime.CreateObject("GamePlayManager");
    auto& gamePlayManager = gameplay->AddComponent<GamePlayManager>();
    // At -0.01 a tap, a hundred taps move a piece from z 0 to z -1, still well in front of the
    // camera at -10.
    gamePlayManager.zOffset = kZOffset;
    gamePlayManager.rigidbody3dObject = Engine::MakeCarrierTemplate();
    gamePlayManager.hintObject = Screens::HintPointerTemplate();

    // The add-ons are passed as plain functions, so a further one is added to this list without a
    // change to the spawner.
    runtime.CreateObject("LevelSpawner")->AddComponent<LevelSpawner>().levelAddOns = {AddLevelHints, DressWorld};
    runtime.CreateObject("InputManager2D")->AddComponent<InputManager2D>();
    runtime.CreateObject("EffectManager")->AddComponent<EffectManager>();
    runtime.CreateObject("TargetSilhouettes")->AddComponent<TargetSilhouettes>();
    runtime.CreateObject("PieceLooks")->AddComponent<PieceLooks>();
    // This attempt's weight on each piece that has one, under every panel.
    Engine::ObjectRef weights = runtime.CreateObject("WeightCanvas");
    weights->AddComponent<Engine::Canvas>().sortOrder = -1;
    runtime.CreateObject("WeightLabels")->AddComponent<WeightLabels>().canvas = weights;
    Engine::ObjectRef landing = runtime.CreateObject("LandingFeel");
    auto& knock = landing->AddComponent<Engine::AudioSource>();
    auto& feel = landing->AddComponent<LandingFeel>();
    feel.source = &knock;
    feel.clip = Engine::ClipLibrary().Get("land");
    Screens::BuildGameScreens(runtime);
}

}  // namespace

void RegisterScenes(Engine::Runtime& runtime, const std::filesystem::path& dataDir, bool splash) {
    // The folder is captured by value because the builder runs later, when the caller's path may
    // no longer exist.
    runtime.Scenes().Register(kBootScene, [dataDir, splash](Engine::Runtime& rt) { BuildBoot(rt, dataDir, splash); });
    runtime.Scenes().Register(kGameScene, BuildGame);
}

std::function<void(Engine::Runtime&)> GameScenes(std::filesystem::path dataDir) {
    // The splash argument is left at its default of false, so scenes registered this way have no
    // pieces to knock away.
    return [dataDir = std::move(dataDir)](Engine::Runtime& runtime) { RegisterScenes(runtime, dataDir); };
}

}  // namespace Zorvik::Brikolt::App
