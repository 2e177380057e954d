// The HUD's texts against the same HUD without them: a text whose string did not change costs
// one texture copy a frame, never a new render.

#ifdef BRIKOLT_HAS_UI  // the benchmarks are one glob; this one needs the UI library linked in

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_renderer.h"

namespace {

using Engine::Vec2;

Engine::UiRect& Rect(Engine::Runtime& runtime, Engine::ObjectRef parent, Vec2 anchor, Vec2 position, Vec2 size) {
    auto& rect = runtime.CreateObject("element", parent)->AddComponent<Engine::UiRect>();
    rect.SetAnchor(anchor);
    rect.pivot = anchor;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

void Label(Engine::Runtime& runtime, Engine::ObjectRef parent, std::string text, float size) {
    auto& rect = runtime.CreateObject("label", parent)->AddComponent<Engine::UiRect>();
    rect.Stretch();
    rect.Object().AddComponent<Engine::Text>(std::move(text), size);
}

// The in-level HUD: a top bar with the level and the moves, four round buttons with labels and
// the undo counter's bubble.
void BuildHud(Engine::Runtime& runtime, bool withTexts) {
    Engine::ObjectRef canvas = runtime.CreateObject("Canvas");
    canvas->AddComponent<Engine::Canvas>();
    auto& bar = Rect(runtime, canvas, {0.5f, 0}, {0, 0}, {540, 120});
    bar.Object().AddComponent<Engine::Image>().color = {20, 24, 40, 220};
    if (withTexts) {
        Label(runtime, Rect(runtime, bar.ObjectHandle(), {0.5f, 0}, {0, 10}, {300, 60}).ObjectHandle(), "Level 12", 44);
        Label(runtime, Rect(runtime, bar.ObjectHandle(), {0.5f, 1}, {0, -8}, {300, 40}).ObjectHandle(), "Moves 2/5", 28);
    }
    const char* names[] = {"Skip", "Undo", "Restart"};
    for (int i = 0; i < 3; ++i) {
        auto& button = Rect(runtime, canvas, {0, 1}, {30.0f + 170.0f * static_cast<float>(i), -30}, {140, 110});
        auto& image = button.Object().AddComponent<Engine::Image>();
        image.shape = Engine::ImageShape::RoundedRect;
        image.cornerRadius = 24;
        image.color = {240, 180, 40, 255};
        if (withTexts) Label(runtime, button.ObjectHandle(), names[i], 30);
    }
    auto& bubble = Rect(runtime, canvas, {0, 1}, {170, -120}, {44, 44});
    auto& dot = bubble.Object().AddComponent<Engine::Image>();
    dot.shape = Engine::ImageShape::Ellipse;
    dot.color = {220, 40, 40, 255};
    if (withTexts) Label(runtime, bubble.ObjectHandle(), "3", 28);
}

void HudFrame(benchmark::State& state, bool withTexts) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        Engine::Runtime runtime;
        BuildHud(runtime, withTexts);
        runtime.RunFrame();
        Engine::UiRenderer ui(renderer);
        auto frame = [&] {
            SDL_SetRenderDrawColor(renderer, 40, 60, 90, 255);
            SDL_RenderClear(renderer);
            ui.Draw();
            SDL_RenderFlush(renderer);
        };
        frame();  // warm-up: the texts' one render happens here
        for (auto _ : state) frame();
        if (ui.TextRenderCount() != (withTexts ? 6u : 0u)) state.SkipWithError("a text was rendered again");
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

void HudTextOurs(benchmark::State& state) { HudFrame(state, true); }
BENCHMARK(HudTextOurs)->Name("hud_text/ours");

void HudTextReference(benchmark::State& state) { HudFrame(state, false); }
BENCHMARK(HudTextReference)->Name("hud_text/reference");

}  // namespace

#endif  // BRIKOLT_HAS_UI
