#include "engine/window/window.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/log.h"
#include "engine/window/key_feed.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Engine {
namespace {

// The view's size, shrunk to fit the display's usable area with a margin for the window frame.
SDL_Point FirstSize(const WindowSettings& settings) {
    // An explicit size is used as given, but only when both sides are positive.
    if (settings.width > 0 && settings.height > 0) return {settings.width, settings.height};
#ifdef __EMSCRIPTEN__
    // The page's canvas fills the browser's window: start at its size, the view letterboxed in it.
    return {EM_ASM_INT({ return window.innerWidth; }), EM_ASM_INT({ return window.innerHeight; })};
#endif
    const int w = std::max(settings.logicalWidth, 1);
    const int h = std::max(settings.logicalHeight, 1);
    SDL_Rect usable;
    // Without usable display bounds the view's own size is used, unshrunk.
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return {w, h};
    // The cap of 1.0 means the view is never enlarged. A 720x1280 view with 1600x1000 usable gets
    // min(1, 2, 0.703125) and opens at 506x900.
    const double fit = std::min({1.0, 0.9 * usable.w / w, 0.9 * usable.h / h});
    return {std::max(1, static_cast<int>(std::lround(w * fit))), std::max(1, static_cast<int>(std::lround(h * fit)))};
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string& error) {
    std::unique_ptr<Window> window(new Window());
    if (!window->m_video.Ok()) {
        error = "window: no video: " + window->m_video.Error();
        return nullptr;
    }
    window->m_logicalWidth = std::max(settings.logicalWidth, 1);
    window->m_logicalHeight = std::max(settings.logicalHeight, 1);
    // The phone build keeps the game upright; desktop SDL ignores this.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");

    const SDL_Point size = FirstSize(settings);
    const Uint32 flags =
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    window->m_window.reset(SDL_CreateWindow(settings.title.empty() ? ENGINE_GAME_TITLE : settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                            size.x, size.y, flags));
    if (!window->m_window) {
        error = std::string("window: cannot be opened: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window->m_window.get(), std::max(1, window->m_logicalWidth / 4),
                             std::max(1, window->m_logicalHeight / 4));

    const Uint32 choices[] = {SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC, SDL_RENDERER_ACCELERATED,
                              SDL_RENDERER_SOFTWARE};
    for (Uint32 rendererFlags : choices) {
        window->m_renderer.reset(SDL_CreateRenderer(window->m_window.get(), -1, rendererFlags));
        if (window->m_renderer) break;
    }
    if (!window->m_renderer) {
        error = std::string("window: no renderer: ") + SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(window->m_renderer.get(), &info);
    window->m_rendererName = info.name ? info.name : "unknown";
    window->m_accelerated = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    window->m_vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    window->m_software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    Log::Info("Window: renderer " + window->m_rendererName + " (" +
              (window->m_accelerated ? "accelerated" : "software") + ", " + (window->m_vsync ? "vsync" : "no vsync") +
              ")");
    window->RefreshMapping();
    return window;
}

Window::~Window() = default;

void Window::RefreshMapping() {
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(m_window.get(), &windowWidth, &windowHeight);
    int outputWidth = 0, outputHeight = 0;
    // If the output cannot be measured, assume one pixel per window coordinate.
    if (SDL_GetRendererOutputSize(m_renderer.get(), &outputWidth, &outputHeight) != 0) {
        outputWidth = windowWidth;
        outputHeight = windowHeight;
    }
    m_windowSize = {static_cast<float>(windowWidth), static_cast<float>(windowHeight)};
    m_outputSize = {outputWidth, outputHeight};
    m_mapping.box = FitLetterbox(outputWidth, outputHeight, m_logicalWidth, m_logicalHeight);
    // A window 800 wide with an output 1600 wide gives 2; a zero-sized window gives 1 instead of
    // dividing by zero.
    m_mapping.pixelsPerPointX =
        windowWidth > 0 ? static_cast<float>(outputWidth) / static_cast<float>(windowWidth) : 1.0f;
    m_mapping.pixelsPerPointY =
        windowHeight > 0 ? static_cast<float>(outputHeight) / static_cast<float>(windowHeight) : 1.0f;
}

bool Window::PumpEvents() {
    RefreshMapping();
    if (std::exchange(m_showDue, false)) {
        m_hidden = false;
        if (onShownChanged) onShownChanged(true);
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            m_quit = true;
        } else if (event.type == SDL_WINDOWEVENT) {
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED: RefreshMapping(); break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    m_feed.Cancel();
                    if (onFocusChanged) onFocusChanged(false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    if (onFocusChanged) onFocusChanged(true);
                    break;
                case SDL_WINDOWEVENT_HIDDEN: Hide(); break;
                case SDL_WINDOWEVENT_SHOWN: m_showDue = m_hidden; break;
                case SDL_WINDOWEVENT_CLOSE: m_quit = true; break;
                default: break;
            }
        } else if (event.type == SDL_KEYDOWN) {
            if (std::optional<Key> key = KeyOf(event)) Keyboard::Press(*key);
            // The event's own modifiers: SDL's current ones may already be past a later release.
            m_keyCtrl = (event.key.keysym.mod & KMOD_CTRL) != 0;
            m_keyShift = (event.key.keysym.mod & KMOD_SHIFT) != 0;
            if (onKey && !event.key.repeat) onKey(SDL_GetKeyName(event.key.keysym.sym));
        } else {
            m_feed.Handle(event, m_mapping, m_windowSize);
        }
    }
    return !m_quit;
}

void Window::Hide() {
    m_showDue = false;
    if (m_hidden) return;
    m_hidden = true;
    m_feed.Cancel();
    if (onShownChanged) onShownChanged(false);
}

void Window::BeginFrame() {
    RefreshMapping();
    SDL_Renderer* renderer = m_renderer.get();
    // SDL takes the viewport in output pixels while the scale is 1, and keeps it when the scale
    // changes; the view is then drawn in logical pixels at the output's full resolution.
    SDL_RenderSetScale(renderer, 1.0f, 1.0f);
    // A null viewport is the whole output, which the bars' coordinates below are relative to.
    SDL_RenderSetViewport(renderer, nullptr);
    // Without blending, the fill replaces whatever the previous frame left in the bars.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, SDL_ALPHA_OPAQUE);
    const Letterbox& box = m_mapping.box;
    if (m_software && box.width > 0 && box.height > 0) {
        // Only the bars: the scene paints the whole view, and the software renderer's clear
        // of the whole output costs several times the frame itself.
        const int outputWidth = m_outputSize.x;
        const int outputHeight = m_outputSize.y;
        // Top, bottom, left, right; the side bars span only the view's height, so none overlap. A
        // 450x800 view in 1000x800 has x = 275: the first two are empty, the others start at 0 and
        // 725.
        const SDL_Rect bars[] = {{0, 0, outputWidth, box.y},
                                 {0, box.y + box.height, outputWidth, outputHeight - box.y - box.height},
                                 {0, box.y, box.x, box.height},
                                 {box.x + box.width, box.y, outputWidth - box.x - box.width, box.height}};
        for (const SDL_Rect& bar : bars) {
            if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(renderer, &bar);
        }
    } else {
        SDL_RenderClear(renderer);
    }
    // With no room for the view, the viewport stays the whole output at scale 1.
    if (box.width <= 0 || box.height <= 0) return;
    const SDL_Rect viewport{box.x, box.y, box.width, box.height};
    SDL_RenderSetViewport(renderer, &viewport);
    SDL_RenderSetScale(renderer, box.ScaleX(), box.ScaleY());
}

void Window::Present() {
    SDL_Renderer* renderer = m_renderer.get();
    SDL_RenderPresent(renderer);
    // SDL re-normalises each touch to the renderer's viewport as it arrives. Between frames the
    // viewport is the whole output again, so a finger comes as a fraction of the window and is
    // mapped through the letterbox once, by the pointer feed, as a mouse is.
    SDL_RenderSetScale(renderer, 1.0f, 1.0f);
    SDL_RenderSetViewport(renderer, nullptr);
}

// The returned surface belongs to the window and shares the window surface's memory, so callers
// must not free it. Ask again each frame, as a later call may replace it.
SDL_Surface* Window::DirectPixels() {
    const Letterbox& box = m_mapping.box;
    if (!m_software || box.width != box.logicalWidth || box.height != box.logicalHeight) return nullptr;
    // The software renderer draws into this same surface, and finds it again after a resize.
    SDL_Surface* surface = SDL_GetWindowSurface(m_window.get());
    // The offset below assumes 4 bytes per pixel, and the box must lie wholly inside the surface
    // or writes would run past it.
    if (!surface || !surface->pixels || surface->format->BytesPerPixel != 4 || box.x < 0 || box.y < 0 ||
        box.x + box.width > surface->w || box.y + box.height > surface->h) {
        // The old view may point at pixels that no longer exist.
        m_view.reset();
        return nullptr;
    }
    // With a pitch of 3200 and the box at (100, 20), the view starts 20 * 3200 + 100 * 4 = 64400
    // bytes in.
    auto* origin = static_cast<Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(box.y) * surface->pitch +
                   static_cast<std::ptrdiff_t>(box.x) * 4;
    // The wrapper is reused until the memory, size or format changes. It keeps the window's pitch,
    // so stepping down a row skips the bars.
    if (!m_view || m_view->pixels != origin || m_view->w != box.width || m_view->h != box.height ||
        m_view->pitch != surface->pitch || m_view->format->format != surface->format->format) {
        m_view.reset(SDL_CreateRGBSurfaceWithFormatFrom(origin, box.width, box.height, 32, surface->pitch,
                                                        surface->format->format));
    }
    return m_view.get();
}

double Window::RefreshPeriod() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(m_window.get());
    // 0.0 stands for an unknown rate, which FramePacer accepts as a refresh period; 60 Hz gives
    // 1/60 s.
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) return 0.0;
    return 1.0 / mode.refresh_rate;
}

}  // namespace Engine
