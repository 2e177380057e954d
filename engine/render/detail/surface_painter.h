#pragma once
// Paints a draw list straight into a 32-bit surface: the background, then each polygon by
// scanlines, a pixel filled when its centre is inside, then the layer over them, one row at a
// time. The software target's fast path.

#include <SDL.h>

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/cover_layer.h"
#include "engine/render/row_span.h"
#include "engine/render/detail/draw_list.h"

namespace Engine::detail {

/// Whether a cover layer's pixels can be laid over `surface` (32 bits a pixel, red, green and
/// blue where ARGB8888 has them).
[[nodiscard]] bool CanLayOver(const SDL_Surface& surface);

/// Lays `layer` over `surface` on its own; false, drawing nothing, when CanLayOver says no.
bool LayOver(const CoverLayer& layer, SDL_Surface& surface);

class SurfacePainter {
public:
    SurfacePainter();
    ~SurfacePainter();
    SurfacePainter(const SurfacePainter&) = delete;
    SurfacePainter& operator=(const SurfacePainter&) = delete;

    /// Paints `list` into `surface` (4 bytes per pixel); anything beyond the surface is left
    /// out, and so is the background under `cover`'s opaque stretches. When the cover is laid
    /// (and CanLayOver), it goes over the polygons in the same pass.
    void Paint(const DrawList& list, SDL_Surface& surface, const CoverLayer& cover = {});
    /// Paints rows `only` (sorted, apart) as Paint would, and leaves the others as they are:
    /// for a surface that holds a frame which differs from this one in those rows alone. The
    /// cover must list its row starts (or be empty).
    void PaintRows(const DrawList& list, SDL_Surface& surface, const CoverLayer& cover, std::span<const RowSpan> only);

private:
    void PaintSome(const DrawList& list, SDL_Surface& surface, const CoverLayer& cover,
                   const std::span<const RowSpan>* only);
    struct Walk;
    struct Raster;
    // One walk for each polygon that lands on the raster, in paint order.
    void MakeWalks(const DrawList& list, const SDL_Surface& surface, int height);
    // The polygons on row `y` and the wide opaque stretches among them, which stay the same
    // until the row returned (where one starts or ends).
    int ListRow(int y, int width, int height);
    // Paints row `y`: the background (not under `covered`, else not under the wide opaque
    // stretches), then the polygons on it.
    void PaintRow(const Raster& raster, int y, const DrawList& list, std::uint32_t background,
                  std::span<const CoverRun> covered);
    // Works out where `walk` crosses the row whose centre is at `centre` (once, if upright).
    static void Place(Walk& walk, float centre, int width);

    // Kept, so that a frame allocates nothing once warmed up.
    std::vector<Walk> m_walks;
    // A polygon's part of the current row: its fill, when that is the same on every row (an
    // opaque upright rectangle's), else the polygon.
    struct OnRow {
        int x0;
        int count;
        std::uint32_t value;
        Walk* walk;
    };
    std::vector<OnRow> m_onRow;
    // Mixes a see-through polygon's stretch of `row` over what `under` (the row's polygons
    // painted before it) and the background left there.
    static void MixOverWhatIsUnder(std::uint32_t* row, const Walk& walk, std::span<const OnRow> under,
                                   std::uint32_t background);
    std::vector<CoverRun> m_solid;
};

/// Paints as SurfacePainter::Paint does, with a painter of its own; `cover` is only left out.
void PaintOnSurface(const DrawList& list, SDL_Surface& surface, std::span<const CoverRun> cover = {});

}  // namespace Engine::detail
