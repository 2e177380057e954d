#pragma once
// The UI drawn once into a picture of its own and laid over each frame's pixels: drawing the
// layer again is needed only when the UI changed. Its pixels have their colour already
// multiplied by their opacity (what blending onto a clear picture gives), and each row's
// opaque and see-through stretches are listed, so laying it over fills or copies the one and
// blends the other, and skips what is clear.

#include <SDL.h>

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/cover_layer.h"
#include "engine/render/cover_run.h"
#include "engine/render/row_span.h"
#include "engine/render/sdl_handles.h"

namespace Engine::detail {

class UiLayer {
public:
    /// Makes the layer `width` x `height` and clear; false when SDL cannot.
    bool Reset(int width, int height);
    [[nodiscard]] int Width() const { return m_surface ? m_surface->w : 0; }
    [[nodiscard]] int Height() const { return m_surface ? m_surface->h : 0; }
    /// Draws into the layer; valid after a successful Reset.
    [[nodiscard]] SDL_Renderer* Renderer() const { return m_renderer.get(); }
    /// The layer's pixels, which Renderer draws on; valid after a successful Reset.
    [[nodiscard]] SDL_Surface* Pixels() const { return m_surface.get(); }

    /// Clears the layer before it is drawn again.
    void Clear();
    /// Lists the stretches of what was drawn; call after drawing, before laying it over.
    void Index();
    /// Clears `area` only, before it is drawn again.
    void ClearArea(const SDL_Rect& area);
    /// Lists the stretches of `rows` (sorted, apart) again, the other rows' lists kept as they
    /// were; call after drawing those rows again. The layer's view then tells a painter that
    /// kept the drawing before which rows changed.
    void IndexRows(std::span<const RowSpan> rows);
    /// Lays the layer over `target` (32 bits a pixel, red, green and blue where ARGB8888 has
    /// them); false, drawing nothing, for any other target.
    bool Over(SDL_Surface& target) const;
    /// The layer as whoever lays it in their own pass takes it; valid until the next Clear.
    [[nodiscard]] CoverLayer View() const {
        return {true, m_opaque, m_seeThrough, m_copied, m_mixed, m_pieces, m_rows, m_version, m_since, m_changed};
    }

private:
    // Where the lists stand now.
    [[nodiscard]] CoverRowStarts Here() const;
    // Lists the stretches of row `y`, after those listed so far.
    void IndexRow(int y);
    // Lists rows [top, bottom) again in place.
    void SpliceRows(int top, int bottom);
    // Lists the opaque stretch [x0, x1) of `row`, and its pieces: fills and copies.
    void AddOpaque(int y, const std::uint32_t* row, int x0, int x1);

    SdlSurfaceHandle m_surface;
    SdlRendererHandle m_renderer;
    std::vector<CoverRun> m_opaque;
    std::vector<CoverRun> m_seeThrough;
    std::vector<CoverRun> m_pieces;       // the opaque stretches as fills and copies
    std::vector<CoverRowStarts> m_rows;   // where each row starts in the three lists
    std::vector<std::uint32_t> m_copied;  // the pixels of the pieces that are copies
    std::vector<std::uint32_t> m_mixed;   // the pixels of the see-through stretches
    std::uint64_t m_version = 0;          // new at each Clear and Index
    std::uint64_t m_since = 0;            // the drawing only m_changed's rows differ from; 0: none
    std::vector<RowSpan> m_changed;
    // The lists of the rows below those listed again, kept while they are.
    std::vector<CoverRun> m_keptOpaque, m_keptSeeThrough, m_keptPieces;
    std::vector<std::uint32_t> m_keptCopied, m_keptMixed;
};

}  // namespace Engine::detail
