#pragma once
// Draws the UI over the scene through an SDL renderer: every active canvas, lowest sort order
// first. It owns everything it makes on that renderer (text textures, image textures, fonts),
// so make it after the renderer and drop it before. Texts are rendered once per change and
// then drawn with one copy per frame.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/render/cover_layer.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace Engine {

class Canvas;
class RenderTarget;

class UiRenderer {
public:
    /// `renderer` must outlive this object.
    explicit UiRenderer(SDL_Renderer* renderer);
    /// Draws onto `target`'s renderer; `target` must outlive this object.
    explicit UiRenderer(RenderTarget& target);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    /// Draws every live, active canvas of the current runtime in drawing order; call after the
    /// scene is drawn, before the frame is presented. Leaves the draw colour and blend mode as
    /// they were.
    void Draw();
    /// Draws one canvas's tree.
    void Draw(const Canvas& canvas);
    /// Draws every canvas, as Draw(), into `target`. A target with direct pixels gets the UI
    /// from a layer that is drawn again only when something in the UI changed.
    void Draw(RenderTarget& target);
    /// Hands over the layer for `target`'s direct pixels, made ready for this frame: whoever
    /// takes it lays it over them (the scene renderer, in its own pass), and the next
    /// Draw(target) draws nothing there. Empty, handing nothing over, for other targets.
    [[nodiscard]] CoverLayer Layer(RenderTarget& target);

    /// Whether drawing now would draw exactly what the last Draw(target) or Layer drew: no
    /// graphic came, went, moved or changed. Checked afresh each call.
    [[nodiscard]] bool ShowsLastFrame();

    /// Texts rendered into textures so far (each one a new string, size, weight or alignment).
    [[nodiscard]] std::uint64_t TextRenderCount() const;
    /// Texts whose texture is kept, one per live Text drawn at least once.
    [[nodiscard]] std::size_t CachedTextCount() const;
    /// False when DejaVu Sans could not be found or opened: texts then draw nothing.
    [[nodiscard]] bool HasFont() const;

private:
    class Painter;
    struct Layered;
    bool PrepareLayer(SDL_Surface& pixels);
    // A frame was drawn: what the check before it saw is what it shows.
    void NoteShown();
    std::unique_ptr<Painter> m_painter;
    std::unique_ptr<Layered> m_layered;  // made on the first draw into direct pixels
    struct Shown;
    std::unique_ptr<Shown> m_shown;
};

}  // namespace Engine
