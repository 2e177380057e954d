#pragma once
// Small builders for UI trees, and an off-screen software renderer to draw them on.

#include <SDL.h>

#include <string>

#include "engine/game_object.h"
#include "engine/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/color.h"
#include "engine/ui/ui_rect.h"

namespace UiTest {

/// A root object with a Canvas of the reference size.
inline Engine::ObjectRef MakeCanvas(Engine::Runtime& runtime, std::string name = "Canvas") {
    Engine::ObjectRef canvas = runtime.CreateObject(std::move(name));
    canvas->AddComponent<Engine::Canvas>();
    return canvas;
}

struct Layout {
    Engine::Vec2 anchorMin{0.5f, 0.5f};
    Engine::Vec2 anchorMax{0.5f, 0.5f};
    Engine::Vec2 position{};
    Engine::Vec2 size{100, 100};
    Engine::Vec2 pivot{0.5f, 0.5f};
};

/// A child object of `parent` with a UiRect laid out as `layout`.
inline Engine::UiRect& AddRect(Engine::Runtime& runtime, Engine::ObjectRef parent, std::string name,
                               Layout layout = {}) {
    Engine::ObjectRef object = runtime.CreateObject(std::move(name), parent);
    auto& rect = object->AddComponent<Engine::UiRect>();
    rect.anchorMin = layout.anchorMin;
    rect.anchorMax = layout.anchorMax;
    rect.anchoredPosition = layout.position;
    rect.sizeDelta = layout.size;
    rect.pivot = layout.pivot;
    return rect;
}

/// A 540x960 ARGB surface with a software renderer drawing onto it.
class SoftwareTarget {
public:
    explicit SoftwareTarget(int width = 540, int height = 960)
        : m_surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
          m_renderer(m_surface ? SDL_CreateSoftwareRenderer(m_surface) : nullptr) {}
    ~SoftwareTarget() {
        if (m_renderer) SDL_DestroyRenderer(m_renderer);
        if (m_surface) SDL_FreeSurface(m_surface);
    }
    SoftwareTarget(const SoftwareTarget&) = delete;
    SoftwareTarget& operator=(const SoftwareTarget&) = delete;

    [[nodiscard]] SDL_Renderer* Renderer() const { return m_renderer; }
    [[nodiscard]] SDL_Surface* Surface() const { return m_surface; }

    void Clear(Engine::Color c = Engine::Color::Black()) {
        SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
        SDL_RenderClear(m_renderer);
    }
    /// The pixel at (x, y), once every queued draw has run.
    [[nodiscard]] Engine::Color Pixel(int x, int y) {
        SDL_RenderFlush(m_renderer);
        return Read(x, y);
    }
    /// Pixels inside the box that differ from `background`.
    [[nodiscard]] int CountDifferent(Engine::Color background, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1) {
        SDL_RenderFlush(m_renderer);
        if (x1 < 0) x1 = m_surface->w;
        if (y1 < 0) y1 = m_surface->h;
        int count = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) count += Read(x, y) == background ? 0 : 1;
        }
        return count;
    }

private:
    [[nodiscard]] Engine::Color Read(int x, int y) const {
        const auto* row = static_cast<const Uint8*>(m_surface->pixels) + y * m_surface->pitch;
        const Uint32 value = reinterpret_cast<const Uint32*>(row)[x];
        Engine::Color c;
        SDL_GetRGBA(value, m_surface->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }

    SDL_Surface* m_surface;
    SDL_Renderer* m_renderer;
};

}  // namespace UiTest
