// One label change, re-rendered as the UI renderer does it for the software window's layer
// (the string rendered and its inked rows found; the line is kept to be blitted onto the
// layer), against one SDL_ttf render of the same string at the same size. Drawing the label
// is no part of a change, so neither side has it.

#ifdef BRIKOLT_HAS_UI  // the benchmarks are one glob; this one needs the UI library linked in

#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>

#include "engine/game_object.h"
#include "engine/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/detail/font_finder.h"
#include "engine/ui/detail/text_textures.h"
#include "engine/ui/detail/ttf_handles.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "interleaved.h"

namespace {

constexpr float kSize = 28.0f;
const char* const kStrings[] = {"Moves 2/5", "Moves 3/5"};  // the label flips between these

void HudText(benchmark::State& state) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        Engine::Runtime runtime;
        Engine::ObjectRef root = runtime.CreateObject("Canvas");
        root->AddComponent<Engine::Canvas>();
        auto& rect = runtime.CreateObject("moves", root)->AddComponent<Engine::UiRect>();
        rect.sizeDelta = {300, 40};
        auto& label = rect.Object().AddComponent<Engine::Text>(kStrings[0], kSize);
        runtime.RunFrame();
        const int pixelSize = static_cast<int>(kSize);  // a 540 x 960 view is the canvas's own size
        Engine::detail::TextTextures texts(renderer, surface);
        (void)texts.Get(label, pixelSize);

        const Engine::detail::TtfSession ttf;
        const std::string file = Engine::detail::FindFontFile("DejaVu Sans");
        const Engine::detail::FontPtr font(TTF_OpenFont(file.c_str(), pixelSize));
        if (!font) {
            state.SkipWithError("no DejaVu Sans");
        } else {
            int ours = 0, reference = 0;
            const std::uint64_t rendersBefore = texts.RenderCount();
            Bench::MeasureInterleaved(
                state,
                [&] {
                    label.text = kStrings[++ours % 2];
                    benchmark::DoNotOptimize(texts.Get(label, pixelSize).line.get());
                },
                [&] {
                    Engine::detail::SurfacePtr lines(
                        TTF_RenderUTF8_Blended(font.get(), kStrings[++reference % 2], SDL_Color{255, 255, 255, 255}));
                    benchmark::DoNotOptimize(lines.get());
                });
            if (texts.RenderCount() - rendersBefore != static_cast<std::uint64_t>(ours)) {
                state.SkipWithError("a label change did not render exactly once");
            }
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(HudText)->Name("hud_text");

}  // namespace

#endif  // BRIKOLT_HAS_UI
