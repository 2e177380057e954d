#pragma once
// The game's window: portrait, resizable, the view letterboxed inside it at the screen's own
// resolution (sharp on hi-DPI screens), drawn by SDL's renderer (accelerated where there is one,
// software otherwise; there, at one output pixel per view pixel, the scene is painted straight
// into the window's pixels). Its event pump feeds the primary pointer in view pixels.

#include <functional>
#include <memory>
#include <string>

#include "engine/render/render_target.h"
#include "engine/render/sdl_handles.h"
#include "engine/window/letterbox.h"
#include "engine/window/pointer_feed.h"
#include "engine/window/video_subsystem.h"

namespace Engine {

struct WindowSettings {
    std::string title;  ///< empty: the game's title, as the game's build names it
    int logicalWidth = 540;   ///< view width, logical pixels
    int logicalHeight = 960;  ///< view height, logical pixels
    int width =
        0;  ///< first window size, window coordinates; 0: the view's size, made to fit the display (on the web: the page)
    int height = 0;
    bool hidden = false;  ///< not shown (tests)
};

class Window : public RenderTarget {
public:
    /// Opens a window, or returns nullptr with `error` filled with one line.
    [[nodiscard]] static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string& error);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    [[nodiscard]] SDL_Renderer* Renderer() override { return m_renderer.get(); }
    [[nodiscard]] int ViewWidth() const override { return m_mapping.box.logicalWidth; }
    [[nodiscard]] int ViewHeight() const override { return m_mapping.box.logicalHeight; }
    /// On SDL's software renderer, with the view drawn one output pixel per logical pixel: the
    /// view's part of the window's own pixels. Otherwise (a scaled view, a graphics driver)
    /// nullptr, and everything is drawn through the renderer.
    [[nodiscard]] SDL_Surface* DirectPixels() override;

    /// Handles every waiting event: pointer events become Engine::Pointer calls. False once the
    /// window was asked to close.
    bool PumpEvents();
    /// Told when the window gains (true) or loses (false) the keyboard focus: the desktop's
    /// foreground and background.
    std::function<void(bool focused)> onFocusChanged;
    /// Told when the window (on the web: the page) is hidden (false) and shown again (true).
    /// Being shown is told at the start of the frame after the one it arrived in: a page whose
    /// frames stopped while it was hidden gets a first frame with the time it was away, and
    /// that frame still counts as hidden.
    std::function<void(bool shown)> onShownChanged;
    /// Told of each key pressed (not its repeats), by SDL's key name ("S", "Escape", "F5").
    std::function<void(const std::string& key)> onKey;
    /// While onKey runs: whether Ctrl and Shift were held with that key.
    [[nodiscard]] bool KeyHasCtrl() const { return m_keyCtrl; }
    [[nodiscard]] bool KeyHasShift() const { return m_keyShift; }
    /// Starts drawing a frame: bars black, the renderer set to the view's logical pixels.
    void BeginFrame();
    /// Shows the frame (waits for the display's refresh when vsync is on), then gives the
    /// renderer back its whole output, so touches arriving before the next frame are not
    /// mapped through the view's place a second time.
    void Present();

    /// How window coordinates map onto the view right now.
    [[nodiscard]] const ViewMapping& Mapping() const { return m_mapping; }
    /// SDL's name of the renderer in use ("opengl", "software", ...).
    [[nodiscard]] const std::string& RendererName() const { return m_rendererName; }
    [[nodiscard]] bool IsAccelerated() const { return m_accelerated; }
    /// Whether presenting waits for the display's refresh.
    [[nodiscard]] bool HasVsync() const { return m_vsync; }
    /// Seconds between the display's refreshes; 0 when the display does not say.
    [[nodiscard]] double RefreshPeriod() const;

private:
    Window() = default;
    void RefreshMapping();
    void Hide();

    VideoSubsystem m_video;  // first in, last out
    SdlWindowHandle m_window;
    SdlRendererHandle m_renderer;  // belongs to m_window: goes before it
    // The view's part of the window surface (software renderer only), its pixels borrowed: made
    // again whenever the surface, its pixels or the view's place in it change.
    SdlSurfaceHandle m_view;
    bool m_software = false;
    std::string m_rendererName;
    bool m_accelerated = false;
    bool m_vsync = false;
    bool m_quit = false;
    bool m_hidden = false;
    bool m_showDue = false;  // shown again: told at the next pump
    bool m_keyCtrl = false;
    bool m_keyShift = false;
    int m_logicalWidth = 540;
    int m_logicalHeight = 960;
    ViewMapping m_mapping;
    Vec2 m_windowSize;
    SDL_Point m_outputSize{};  // the renderer's output, pixels, as of the last mapping
    PointerFeed m_feed;
};

}  // namespace Engine
