// Drawing a frame of a level against presenting an empty frame, both offscreen at 540 x 960.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/game_object.h"
#include "engine/physics/camera.h"
#include "engine/physics/collider2d.h"
#include "engine/render/materials_file.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/offscreen_canvas.h"
#include "engine/render/scene_renderer.h"
#include "engine/runtime.h"

namespace {

using namespace Engine;

ObjectRef Piece(Runtime& runtime, const char* material, Vec3 at, float degrees = 0.0f) {
    ObjectRef o = runtime.CreateObject(material);
    o->SetPosition(at);
    o->SetRotation(Quat::FromZDegrees(degrees));
    o->AddComponent<MeshRenderer>().SetMaterial(material);
    return o;
}

std::vector<Vec2> RegularPolygon(int sides, float radius) {
    std::vector<Vec2> points;
    for (int i = 0; i < sides; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(sides);
        points.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return points;
}

// A level's worth of scene: ground, two walls and 20 pieces (boxes, circles, 6- to 8-sided
// polygons), three of them outlined as while pointed at. Swap this for the real level 1 and
// its HUD once the game is put together.
bool BuildScene(Runtime& runtime, SceneRenderer& renderer, std::string& error) {
    std::optional<std::vector<Material>> materials = LoadMaterials(error);
    if (!materials) return false;
    renderer.SetMaterials(std::move(*materials));

    ObjectRef eye = runtime.CreateObject("camera");
    eye->SetPosition({0.0f, 0.0f, -10.0f});
    eye->AddComponent<Camera>().backgroundColor = {0.95f, 0.93f, 0.88f};

    Piece(runtime, "Ground", {0.0f, -4.2f, 0.0f})->AddComponent<BoxCollider2D>().size = {5.4f, 0.6f};
    Piece(runtime, "Wall", {-2.85f, 0.0f, 0.0f})->AddComponent<BoxCollider2D>().size = {0.3f, 9.6f};
    Piece(runtime, "Wall", {2.85f, 0.0f, 0.0f})->AddComponent<BoxCollider2D>().size = {0.3f, 9.6f};
    Piece(runtime, "Target", {0.0f, -3.4f, 1.0f})->AddComponent<BoxCollider2D>().size = {1.2f, 1.0f};

    const char* looks[] = {"CoralActive", "SkyDisabled", "MintActive", "SunDisabled", "GrapeActive"};
    for (int i = 0; i < 20; ++i) {
        const Vec3 at{-1.8f + 1.2f * static_cast<float>(i % 4), 3.3f - 1.5f * static_cast<float>(i / 4), 0.0f};
        ObjectRef piece = Piece(runtime, looks[i % 5], at, 17.0f * static_cast<float>(i));
        switch (i % 3) {
        case 0: piece->AddComponent<BoxCollider2D>().size = {0.9f, 0.6f}; break;
        case 1: piece->AddComponent<CircleCollider2D>().radius = 0.4f; break;
        default: piece->AddComponent<PolygonCollider2D>().points = RegularPolygon(6 + i % 3, 0.45f); break;
        }
        if (i % 7 == 3) piece->GetComponent<MeshRenderer>()->SetFloat(SceneRenderer::kOutlineWidth, 9.0f);
    }
    return true;
}

void RenderFrameOurs(benchmark::State& state) {
    Runtime runtime;
    SceneRenderer renderer;
    std::string error;
    auto canvas = OffscreenCanvas::Create(error);
    if (!canvas || !BuildScene(runtime, renderer, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        renderer.Draw(*canvas);
        canvas->Present();
    }
}
BENCHMARK(RenderFrameOurs)->Name("render_frame/ours");

void RenderFrameReference(benchmark::State& state) {
    std::string error;
    auto canvas = OffscreenCanvas::Create(error);
    if (!canvas) {
        state.SkipWithError(error.c_str());
        return;
    }
    SDL_Renderer* renderer = canvas->Renderer();
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 242, 237, 224, SDL_ALPHA_OPAQUE);
        SDL_RenderClear(renderer);
        canvas->Present();
    }
}
BENCHMARK(RenderFrameReference)->Name("render_frame/reference");

}  // namespace
