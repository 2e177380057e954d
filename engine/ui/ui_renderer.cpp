/*
 * Draws the UI's canvases with SDL, either straight through a renderer or into a separate layer
 * that is then laid over the target's pixels. One painter turns images, texts and particles into
 * SDL calls, and the same tree walk also feeds signatures that describe what a frame would show.
 * Comparing signatures tells whether the UI changed since the last frame, and which parts of the
 * layer need drawing again. A check by ShowsLastFrame is reused by the drawing that follows it,
 * and NoteShown then closes the frame by making that check the record of what is shown.
 */
#include "engine/ui/ui_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/render/detail/surface_painter.h"
#include "engine/render/render_target.h"
#include "engine/ui/canvas.h"
#include "engine/ui/detail/image_textures.h"
#include "engine/ui/detail/shape_geometry.h"
#include "engine/ui/detail/text_textures.h"
#include "engine/ui/detail/ui_layer.h"
#include "engine/ui/detail/ui_signature.h"
#include "engine/ui/detail/ui_painter.h"
#include "engine/ui/detail/ui_walk.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_particle_emitter.h"

namespace Engine {
namespace {

SDL_Color ToSdl(Color c) { return {c.r, c.g, c.b, c.a}; }

SDL_FRect Scaled(const UiBox& box, float scale) {
    return {box.x * scale, box.y * scale, box.width * scale, box.height * scale};
}

// Both settings stay on the texture until they are set again, so they must be written before every
// plain copy.
void Modulate(SDL_Texture* texture, Color color) {
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
}

// The scene renderer's draw colour and blend mode, put back when the UI is done.
class DrawState {
public:
    explicit DrawState(SDL_Renderer* renderer) : m_renderer(renderer) {
        SDL_GetRenderDrawColor(renderer, &m_color.r, &m_color.g, &m_color.b, &m_color.a);
        SDL_GetRenderDrawBlendMode(renderer, &m_blend);
    }
    ~DrawState() {
        SDL_SetRenderDrawColor(m_renderer, m_color.r, m_color.g, m_color.b, m_color.a);
        SDL_SetRenderDrawBlendMode(m_renderer, m_blend);
    }
    DrawState(const DrawState&) = delete;
    DrawState& operator=(const DrawState&) = delete;

private:
    SDL_Renderer* m_renderer;
    SDL_Color m_color{};
    SDL_BlendMode m_blend = SDL_BLENDMODE_NONE;
};

}  // namespace

// Sizes reach the paint methods in canvas pixels and leave in view pixels. The two scales they use
// are set by Paint for each canvas, so the paint methods rely on being called from within it.
class UiRenderer::Painter final : public detail::UiPainter {
public:
    /// `pixels`: the surface of `renderer` when that is a software renderer's (the layer's).
    explicit Painter(SDL_Renderer* renderer, SDL_Surface* pixels = nullptr)
        : texts(renderer, pixels), m_renderer(renderer), m_images(renderer) {}

    void DrawCanvas(const Canvas& canvas) {
        const DrawState kept(m_renderer);
        Paint(canvas);
    }

    void DrawAll() {
        const DrawState kept(m_renderer);
        Canvas::DrawOrder(m_canvases);
        for (const Canvas* canvas : m_canvases) Paint(*canvas);
        texts.ForgetDead();
    }

    /// Only rows [top, bottom) and columns [left, right) are drawn (view pixels): graphics
    /// wholly outside are passed by.
    void KeepToArea(float top, float bottom, float left = -1e30f, float right = 1e30f) {
        // The limits hold until the next call, so whoever narrows them has to widen them again.
        // Bounds of 1e30 either way stand for no limit, which KeepTrianglesInArea recognises by
        // comparing with -1e29.
        m_rowsTop = top;
        m_rowsBottom = bottom;
        m_columnsLeft = left;
        m_columnsRight = right;
    }

    void PaintImage(const Image& image, const UiFrame& frame) override {
        const Color color = image.DrawColor();
        if (color.a == 0) return;
        const SDL_FRect box = Scaled(frame.Box(), m_scale);
        // Besides skipping work, this keeps the corner radius below from being divided by a zero
        // width or height.
        if (box.w <= 0.0f || box.h <= 0.0f) return;
        // The margin keeps edge pixels: a box ending at row 100 is still drawn when the area
        // starts at row 101, since 100 + 2 is greater than 101.
        if (box.y - kReach >= m_rowsBottom || box.y + box.h + kReach <= m_rowsTop) return;
        if (box.x - kReach >= m_columnsRight || box.x + box.w + kReach <= m_columnsLeft) return;
        SDL_Texture* texture = image.texture.empty() ? nullptr : m_images.Get(image.texture);
        // A fill amount of 1 or more counts as whole, so a full bar takes the cheap rectangle path
        // below.
        const bool partial = image.fillMethod != FillMethod::None && image.fillAmount < 1.0f;
        if (image.shape == ImageShape::Rect && !partial) {
            if (texture) {
                Modulate(texture, color);
                SDL_RenderCopyF(m_renderer, texture, nullptr, &box);
            } else {
                SDL_SetRenderDrawBlendMode(m_renderer, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(m_renderer, color.r, color.g, color.b, color.a);
                SDL_RenderFillRectF(m_renderer, &box);
            }
            return;
        }
        const float radius = image.cornerRadius * m_scale;
        // The outline is built in a unit square, so the radius becomes a fraction of each side. A
        // radius of 24 view pixels on a 240 by 96 box at frame scale 1 gives 0.1 and 0.25, which
        // stretch back to 24 pixels on both axes.
        const Vec2 unitRadius{radius * std::fabs(frame.scale.x) / box.w, radius * std::fabs(frame.scale.y) / box.h};
        detail::ShapeOutline(image.shape, unitRadius, m_outline);
        detail::FillMesh(m_outline, image.fillMethod, image.fillAmount, m_mesh);
        if (m_mesh.indices.empty()) return;
        m_vertices.clear();
        const SDL_Color vertexColor = ToSdl(color);
        // The points serve as texture coordinates too, so a partial fill uncovers part of the
        // picture instead of squeezing all of it in. The colour goes into the vertices because
        // SDL_RenderGeometry ignores the texture's colour and alpha modulation.
        for (Vec2 p : m_mesh.points)
            m_vertices.push_back({{box.x + p.x * box.w, box.y + p.y * box.h}, vertexColor, {p.x, p.y}});
        KeepTrianglesInArea();
        if (m_mesh.indices.empty()) return;
        // Opaque triangles skip blending: SDL's software triangles blend through a scratch surface.
        SDL_SetRenderDrawBlendMode(m_renderer, !texture && color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(m_renderer, texture, m_vertices.data(), static_cast<int>(m_vertices.size()),
                           m_mesh.indices.data(), static_cast<int>(m_mesh.indices.size()));
    }

    void PaintText(const Text& text, const UiFrame& frame) override {
        const Color color = text.DrawColor();
        if (color.a == 0 || text.text.empty()) return;
        const UiBox lineBox = frame.Box();
        // Text is not clipped to its box, and its real height is unknown before it is rendered, so
        // the row test allows two font sizes on either side: 64 canvas pixels for size 32. Scales
        // below 1 do not shrink this margin. Testing here avoids rendering a string that lies
        // outside the rows.
        const float line = text.fontSize * std::fmax(std::fabs(frame.scale.y), 1.0f) * 2.0f;
        if ((lineBox.y - line) * m_scale - kReach >= m_rowsBottom ||
            (lineBox.y + lineBox.height + line) * m_scale + kReach <= m_rowsTop) {
            return;
        }
        // Rendered at the output's own resolution, so a letterboxed view scaled up stays sharp.
        const float pixels = m_scale * m_outputScale;
        // Size 32 at a canvas scale of 1.5 and an output scale of 2 is rendered at 96 pixels. The
        // frame's own scale is left out and applied to the finished texture below, so animating it
        // does not ask for a new size.
        const int pixelSize = std::max(1, static_cast<int>(std::lround(text.fontSize * pixels)));
        detail::TextTexture& entry = texts.Get(text, pixelSize);
        if (!entry.HasInk()) return;

        // In output pixels, aligned by the whole line box so that a string's place does not
        // hang on its glyphs' ink.
        const SDL_FRect box = Scaled(frame.Box(), pixels);
        // Absolute values, so a negative scale moves the box but does not mirror the letters.
        const float sx = std::fabs(frame.scale.x);
        const float sy = std::fabs(frame.scale.y);
        const float w = static_cast<float>(entry.width) * sx;
        const float h = static_cast<float>(entry.height) * sy;
        float x = box.x;
        // Left needs no shift. A text wider than its box gets a negative one: 140 in a box of 100
        // starts 20 pixels to the left and overhangs equally on both sides.
        if (text.horizontalAlign == HorizontalAlign::Center) x += (box.w - w) * 0.5f;
        if (text.horizontalAlign == HorizontalAlign::Right) x += box.w - w;
        float y = box.y;
        if (text.verticalAlign == VerticalAlign::Middle) y += (box.h - h) * 0.5f;
        if (text.verticalAlign == VerticalAlign::Bottom) y += box.h - h;
        // Whole output pixels: an unscaled text is then copied glyph for glyph.
        const SDL_Rect& ink = entry.ink;
        // Rounds in output pixels, then returns to view pixels because the renderer multiplies by
        // its scale again. At an output scale of 2, 33.4 becomes 33, is passed as 16.5 and lands
        // on pixel 33.
        auto snap = [this](float v) { return std::round(v) / m_outputScale; };
        const SDL_FRect dst{snap(x + static_cast<float>(ink.x) * sx), snap(y + static_cast<float>(ink.y) * sy),
                            snap(static_cast<float>(ink.w) * sx), snap(static_cast<float>(ink.h) * sy)};
        // The columns are tested only now because the width is known only once the text is
        // rendered.
        if (dst.x - kReach >= m_columnsRight || dst.x + dst.w + kReach <= m_columnsLeft) return;
        texts.Draw(entry, color, dst);
    }

    void PaintParticles(const UiParticleEmitter& emitter, const UiFrame& frame) override {
        constexpr int kRoundSides = 8;
        constexpr float kTurn = 6.28318530718f;
        // The area limits are not tested for particles, which fly outside the emitter's box; a
        // clip rectangle set on the renderer still cuts them.
        const Color tint = emitter.DrawColor();
        const bool round = emitter.shape == ImageShape::Ellipse;
        const int sides = round ? kRoundSides : 4;
        m_vertices.clear();
        m_indices.clear();
        // One batch for the whole emitter.
        for (const UiParticleEmitter::Particle& p : emitter.Particles()) {
            Color c = p.color * tint;
            c = c.WithAlpha(c.Alpha() * emitter.Opacity(p));
            if (c.a == 0) continue;
            const Vec2 center = frame.ToCanvas(p.position) * m_scale;
            const Vec2 half{p.size * 0.5f * std::fabs(frame.scale.x) * m_scale,
                            p.size * 0.5f * std::fabs(frame.scale.y) * m_scale};
            const SDL_Color sc = ToSdl(c);
            // Indices count from the start of the shared vertex list, so each particle's must be
            // offset by the vertices already there.
            const int first = static_cast<int>(m_vertices.size());
            for (int i = 0; i < sides; ++i) {
                const float a = kTurn * static_cast<float>(i) / static_cast<float>(sides);
                Vec2 corner{std::cos(a), std::sin(a)};
                // The corners run around the square: (-1,-1), (1,-1), (1,1), (-1,1). The fan below
                // needs them in that order to cover it without crossing.
                if (!round) corner = {i == 1 || i == 2 ? 1.0f : -1.0f, i >= 2 ? 1.0f : -1.0f};
                m_vertices.push_back({{center.x + corner.x * half.x, center.y + corner.y * half.y}, sc, {0, 0}});
            }
            // A fan from the first vertex makes two fewer triangles than sides. A square starting
            // at vertex 8 gives 8, 9, 10 and 8, 10, 11.
            for (int i = 1; i + 1 < sides; ++i) m_indices.insert(m_indices.end(), {first, first + i, first + i + 1});
        }
        if (m_indices.empty()) return;
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(m_renderer, nullptr, m_vertices.data(), static_cast<int>(m_vertices.size()),
                           m_indices.data(), static_cast<int>(m_indices.size()));
    }

    detail::TextTextures texts;

private:
    // Drops the triangles that lie wholly outside the area drawn: SDL's software triangles
    // cost their whole box (a blended one goes through a scratch surface) even when clipped.
    void KeepTrianglesInArea() {
        if (m_rowsTop < -1e29f && m_columnsLeft < -1e29f) return;
        std::vector<int>& indices = m_mesh.indices;
        // Kept triangles are moved down within the same list. The write position never passes the
        // read position, so no index is overwritten before it is read. The vertices stay as they
        // are, which keeps the remaining indices right.
        std::size_t kept = 0;
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            SDL_FPoint low = m_vertices[indices[i]].position;
            SDL_FPoint high = low;
            for (std::size_t k = 1; k < 3; ++k) {
                const SDL_FPoint p = m_vertices[indices[i + k]].position;
                low = {std::fmin(low.x, p.x), std::fmin(low.y, p.y)};
                high = {std::fmax(high.x, p.x), std::fmax(high.y, p.y)};
            }
            if (low.y - kReach >= m_rowsBottom || high.y + kReach <= m_rowsTop) continue;
            if (low.x - kReach >= m_columnsRight || high.x + kReach <= m_columnsLeft) continue;
            for (std::size_t k = 0; k < 3; ++k) indices[kept++] = indices[i + k];
        }
        indices.resize(kept);
    }

    void Paint(const Canvas& canvas) {
        m_scale = canvas.Scale();
        float outputScaleX = 1.0f;
        SDL_RenderGetScale(m_renderer, &outputScaleX, &m_outputScale);
        // PaintText divides by this scale, so it must not be zero.
        if (m_outputScale <= 0.0f) m_outputScale = 1.0f;
        detail::PaintCanvas(canvas, *this);
    }

    // How far past its box a graphic may draw (a soft edge), view pixels.
    static constexpr float kReach = 2.0f;

    SDL_Renderer* m_renderer;
    detail::ImageTextures m_images;
    std::vector<Canvas*> m_canvases;  // this frame's, their room kept
    float m_rowsTop = -1e30f;
    float m_rowsBottom = 1e30f;
    float m_columnsLeft = -1e30f;
    float m_columnsRight = 1e30f;
    float m_scale = 1.0f;        // view pixels per canvas pixel
    float m_outputScale = 1.0f;  // output pixels per view pixel (the renderer's own scale)
    std::vector<Vec2> m_outline;
    detail::ShapeMesh m_mesh;
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
};

// The painter is declared after the layer so that it is destroyed first, while the renderer its
// textures belong to still exists.
struct UiRenderer::Layered {
    detail::UiLayer layer;
    std::unique_ptr<Painter> painter;  // draws into the layer
    detail::UiSignature drawn;         // what the layer holds
    detail::UiSignature now;
    std::vector<detail::UiSignature::Area> areas;  // the parts drawn again, kept for their room
    std::vector<RowSpan> bands;                     // their rows
    bool valid = false;
    bool handedOver = false;  // by Layer: the Draw that follows draws nothing

    [[nodiscard]] std::uint64_t RenderCount() const { return painter ? painter->texts.RenderCount() : 0; }
    [[nodiscard]] std::size_t Count() const { return painter ? painter->texts.Count() : 0; }
};

// What is on screen and what the latest check found are kept apart, so a check can be compared
// without losing the record of the last frame.
struct UiRenderer::Shown {
    detail::UiSignature shown;    // what the last frame drew, as far as a check before it saw
    detail::UiSignature checked;  // what the last check found
    bool shownValid = false;
    bool checkedValid = false;
    std::vector<Canvas*> canvases;  // this frame's, their room kept
};

UiRenderer::UiRenderer(SDL_Renderer* renderer)
    : m_painter(std::make_unique<Painter>(renderer)), m_shown(std::make_unique<Shown>()) {}

UiRenderer::UiRenderer(RenderTarget& target) : UiRenderer(target.Renderer()) {}

// Defined here because the unique pointers need Painter, Layered and Shown to be complete types
// when they are destroyed.
UiRenderer::~UiRenderer() = default;

void UiRenderer::Draw() { m_painter->DrawAll(); }

void UiRenderer::Draw(const Canvas& canvas) { m_painter->DrawCanvas(canvas); }

// Brings the layer up to date with the current UI by the cheapest of three ways: leaving it alone,
// redrawing the changed areas, or redrawing it whole. Returns false when the layer cannot be made
// at the size of `pixels`, and then there is no layer painter.
bool UiRenderer::PrepareLayer(SDL_Surface& pixels) {
    if (!m_layered) m_layered = std::make_unique<Layered>();
    Layered& l = *m_layered;
    if (l.layer.Width() != pixels.w || l.layer.Height() != pixels.h) {
        l.painter.reset();  // its textures belong to the old layer's renderer
        l.valid = false;
        if (!l.layer.Reset(pixels.w, pixels.h)) return false;
        l.painter = std::make_unique<Painter>(l.layer.Renderer(), l.layer.Pixels());
    }
    if (m_shown->checkedValid) {
        // Copied rather than swapped, because NoteShown still needs the check's result afterwards.
        l.now = m_shown->checked;  // this frame's UI, as the check just found it
    } else {
        l.now.Begin();
        Canvas::DrawOrder(m_shown->canvases);
        for (const Canvas* canvas : m_shown->canvases) {
            l.now.Canvas(canvas->Scale());
            detail::PaintCanvas(*canvas, l.now);
        }
    }
    if (l.valid && l.now == l.drawn) return true;
    // Without a valid earlier drawing, or when ChangedAreas returns false, the whole layer is
    // drawn instead.
    if (l.valid && detail::UiSignature::ChangedAreas(l.drawn, l.now, l.layer.Width(), l.layer.Height(), l.areas)) {
        // Only the parts something changed in are drawn again, the rest of the layer kept.
        SDL_Renderer* renderer = l.layer.Renderer();
        l.bands.clear();
        for (const detail::UiSignature::Area& area : l.areas) {
            const SDL_Rect clip{area.left, area.top, area.right - area.left, area.bottom - area.top};
            // The old pixels go first, or translucent graphics would blend onto their own earlier
            // drawing.
            l.layer.ClearArea(clip);
            SDL_RenderSetClipRect(renderer, &clip);
            // The clip rectangle does the exact cutting; these limits spare the work for graphics
            // that it would cut away entirely.
            l.painter->KeepToArea(static_cast<float>(area.top), static_cast<float>(area.bottom),
                                  static_cast<float>(area.left), static_cast<float>(area.right));
            l.painter->DrawAll();
            l.painter->KeepToArea(-1e30f, 1e30f);
            SDL_RenderSetClipRect(renderer, nullptr);
            l.bands.push_back({area.top, area.bottom});
        }
        // Separate areas can share rows, such as [10, 40) and [30, 60), so their spans are merged
        // before the rows are indexed.
        MergeRowSpans(l.bands);
        l.layer.IndexRows(l.bands);
    } else {
        l.layer.Clear();
        l.painter->DrawAll();
        l.layer.Index();
    }
    // The new signature becomes the record of what the layer holds, and the old one's storage is
    // left for the next comparison.
    std::swap(l.now, l.drawn);
    l.valid = true;
    return true;
}

// Walks the UI without drawing it, and is false until a frame has been noted. The result stays
// valid for the next PrepareLayer, which does not walk the UI again, so changes made between this
// check and that drawing are missed by the layer.
bool UiRenderer::ShowsLastFrame() {
    Shown& s = *m_shown;
    s.checked.Begin();
    Canvas::DrawOrder(s.canvases);
    for (const Canvas* canvas : s.canvases) {
        s.checked.Canvas(canvas->Scale());
        detail::PaintCanvas(*canvas, s.checked);
    }
    s.checkedValid = true;
    return s.shownValid && s.checked == s.shown;
}

// When no check ran for this frame, `checked` holds nothing current, so the shown record is marked
// invalid and the next ShowsLastFrame returns false.
void UiRenderer::NoteShown() {
    Shown& s = *m_shown;
    std::swap(s.shown, s.checked);
    s.shownValid = std::exchange(s.checkedValid, false);
}

CoverLayer UiRenderer::Layer(RenderTarget& target) {
    SDL_Surface* pixels = target.DirectPixels();
    // The tests run in this order so that a layer is prepared only for pixels it can be laid over.
    // An empty result leaves `handedOver` unset, so the following Draw does the drawing itself.
    if (!pixels || !detail::CanLayOver(*pixels) || !PrepareLayer(*pixels)) return {};
    m_layered->handedOver = true;
    NoteShown();
    return m_layered->layer.View();
}

void UiRenderer::Draw(RenderTarget& target) {
    SDL_Surface* pixels = target.DirectPixels();
    if (!pixels) {
        Draw();
        return NoteShown();
    }
    // The flag is cleared as it is read, so only one Draw is skipped. Layer has already called
    // NoteShown; a second call here would find no check and invalidate the record.
    if (m_layered && std::exchange(m_layered->handedOver, false)) return;  // laid by whoever took it
    const bool ready = PrepareLayer(*pixels);
    // SDL may hold draw calls back in a batch, while the layer is written straight to the pixels.
    SDL_RenderFlush(target.Renderer());  // what was queued before the UI lands under it
    // If the layer could not be prepared or laid over, the UI is drawn through the ordinary
    // renderer.
    if (!ready || !m_layered->layer.Over(*pixels)) Draw();
    NoteShown();
}

// Each painter has its own text cache, so a text drawn by both counts in both.
std::uint64_t UiRenderer::TextRenderCount() const {
    return m_painter->texts.RenderCount() + (m_layered ? m_layered->RenderCount() : 0);
}

std::size_t UiRenderer::CachedTextCount() const {
    return m_painter->texts.Count() + (m_layered ? m_layered->Count() : 0);
}

bool UiRenderer::HasFont() const { return m_painter->texts.HasFont(); }

}  // namespace Engine
