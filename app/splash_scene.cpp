#include "app/splash_scene.h"

#include "engine/carrier/carrier_template.h"
#include "engine/game_object.h"
#include "engine/physics/camera.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/mesh_renderer.h"
#include "mechanisms/pool/rigidbody_pool_emitter.h"
#include "mechanisms/splash/hit_and_run.h"
#include "mechanisms/splash/splash_input_manager.h"

namespace Zorvik::Brikolt::App {
namespace {

using namespace Zorvik::Brikolt;

// The loading screen's blue, so the title and bar sit on the same colour as without a splash.
constexpr Engine::Vec3 kBackdrop{74 / 255.0f, 111 / 255.0f, 165 / 255.0f};

struct SplashPiece {
    const char* material;
    Engine::Vec2 position;
    Engine::Vec2 size;  // a circle when y is 0: x is the radius
    Engine::Vec3 forceDirection;
};

// A small stack below the loading bar, each flung up and outwards from where it stands.
constexpr SplashPiece kPieces[] = {
    {"CoralActive", {-1.2f, -3.35f}, {0.8f, 0.8f}, {-2, 7, 0}},
    {"SkyActive", {-0.35f, -3.35f}, {0.8f, 0.8f}, {-1, 8, 0}},
    {"MintActive", {-0.78f, -2.75f}, {1.7f, 0.36f}, {-1.5f, 8, 0}},
    {"SunActive", {-0.78f, -2.22f}, {0.34f, 0}, {0.5f, 8, 0}},
    {"GrapeActive", {1.05f, -3.4f}, {0.7f, 0.7f}, {2, 7, 0}},
    {"CoralActive", {1.05f, -2.72f}, {0.32f, 0}, {1.5f, 8, 0}},
};

void BuildCamera(Engine::Runtime& runtime) {
    Engine::ObjectRef camera = runtime.CreateObject("Splash Camera");
    camera->SetPosition({0, 0, -10});
    auto& view = camera->AddComponent<Engine::Camera>();
    view.backgroundColor = kBackdrop;
    view.orthographicSize = 4.8f;  // the whole 540x960 view: 100 pixels a metre
}

void BuildPieces(Engine::Runtime& runtime) {
    Engine::ObjectRef shelf = runtime.CreateObject("Splash Shelf");
    shelf->SetPosition({0, -3.9f, 0});
    shelf->AddComponent<Engine::BoxCollider2D>().SetSize({4.2f, 0.3f});
    shelf->AddComponent<Engine::MeshRenderer>().material = "Ground";

    int index = 0;
    for (const SplashPiece& piece : kPieces) {
        Engine::ObjectRef object = runtime.CreateObject("Splash Piece " + std::to_string(index++));
        object->SetPosition({piece.position.x, piece.position.y, 0});
        object->AddComponent<Engine::Rigidbody2D>();
        if (piece.size.y == 0) {
            object->AddComponent<Engine::CircleCollider2D>().SetRadius(piece.size.x);
        } else {
            object->AddComponent<Engine::BoxCollider2D>().SetSize(piece.size);
        }
        object->AddComponent<Engine::MeshRenderer>().material = piece.material;
        object->AddComponent<HitAndRun>().forceDirection = piece.forceDirection;
    }
}

void BuildInput(Engine::Runtime& runtime) {
    // Built inactive: its bodies are copied from the template when it is created.
    Engine::ObjectRef manager = runtime.CreateObject("SplashInputManager");
    manager->SetActive(false);
    manager->AddComponent<SplashInputManager>().rigidbody3dObject = Engine::MakeCarrierTemplate();
    manager->SetActive(true);
}

void BuildFountain(Engine::Runtime& runtime) {
    Engine::ObjectRef shape = runtime.CreateObject("Splash Spark Shape");
    shape->AddComponent<Engine::CircleCollider2D>().SetRadius(0.09f);
    shape->SetActive(false);  // only its shape is borrowed
    Engine::ObjectRef fountain = runtime.CreateObject("Splash Fountain");
    fountain->SetPosition({0, 2.1f, 0});
    auto& emitter = fountain->AddComponent<RigidbodyPoolEmitter>();
    emitter.shape = shape;
}

}  // namespace

void BuildSplash(Engine::Runtime& runtime) {
    if (Engine::GameObject* backdrop = runtime.FindObject("LoadingBackdrop").Get()) backdrop->SetActive(false);
    BuildCamera(runtime);
    BuildPieces(runtime);
    BuildInput(runtime);
    BuildFountain(runtime);
}

}  // namespace Zorvik::Brikolt::App
