#pragma once
// Where a frame is drawn: a window or an offscreen picture. Its renderer is set up so that
// (0, 0)..(ViewWidth, ViewHeight) is the view in logical pixels, y down.

// SDL's own types, named only: whoever draws through them includes SDL.
struct SDL_Renderer;
struct SDL_Surface;

namespace Engine {

class RenderTarget {
public:
    virtual ~RenderTarget() = default;

    /// The renderer that draws into the view; valid while the target lives.
    [[nodiscard]] virtual SDL_Renderer* Renderer() = 0;
    /// View width, logical pixels.
    [[nodiscard]] virtual int ViewWidth() const = 0;
    /// View height, logical pixels.
    [[nodiscard]] virtual int ViewHeight() const = 0;
    /// The 32-bit pixels behind a software target, one per logical pixel, or nullptr. When
    /// present, the scene is painted straight into them (SDL's software triangles are slow);
    /// whoever writes here flushes the renderer first.
    [[nodiscard]] virtual SDL_Surface* DirectPixels() { return nullptr; }
};

}  // namespace Engine
