#pragma once
// Paints a draw list straight into a 32-bit surface: the background, then each polygon by
// scanlines, a pixel filled when its centre is inside, then the layer over them, one row at a
// time. The software target's fast path.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/cover_layer.h"
#include "engine/render/detail/draw_list.h"

namespace Engine::detail {

/// Whether a cover layer's pixels can be laid over `surface` (32 bits a pixel, red, green and
/// blue where ARGB8888 has them).
[[nodiscard]] bool CanLayOver(const SDL_Surface& surface);

/// Lays `layer` over `surface` on its own; false, drawing nothing, when CanLayOver says no.
bool LayOver(const CoverLayer& layer, SDL_Surface& surface);

struct FramePlan;

class SurfacePainter {
public:
    SurfacePainter();
    ~SurfacePainter();
    SurfacePainter(const SurfacePainter&) = delete;
    SurfacePainter& operator=(const SurfacePainter&) = delete;

    /// Paints `list` into `surface` (4 bytes per pixel); anything beyond the surface is left
    /// out, and so is the background under `cover`'s opaque stretches. When the cover is laid
    /// (and CanLayOver), it goes over the polygons in the same pass.
    ///
    /// A still frame costs less: once two frames in a row paint the same list and the same
    /// version of the layer into a surface of the same size, pitch and format (one that
    /// CanLayOver accepts), the second frame's writes are kept, and each next frame alike makes
    /// them again without working them out. They are the writes a fresh painting makes, so
    /// whatever was drawn on the surface in between is painted over just as afresh.
    void Paint(const DrawList& list, SDL_Surface& surface, const CoverLayer& cover = {});
    /// How many frames made the kept writes again.
    [[nodiscard]] std::uint64_t Replayed() const { return m_replayed; }

private:
    // Paints `list` as Paint says, each write made through `out`.
    template <class Out>
    void PaintAfresh(const DrawList& list, SDL_Surface& surface, const CoverLayer& cover, Out& out);

    struct Walk;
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
    template <class Out>
    static void MixOverWhatIsUnder(Out& out, std::uint32_t* row, const Walk& walk, std::span<const OnRow> under,
                                   std::uint32_t background);
    std::vector<CoverRun> m_solid;
    std::unique_ptr<FramePlan> m_plan;
    std::uint64_t m_replayed = 0;
};

/// Paints as SurfacePainter::Paint does, with a painter of its own; `cover` is only left out.
void PaintOnSurface(const DrawList& list, SDL_Surface& surface, std::span<const CoverRun> cover = {});

}  // namespace Engine::detail
