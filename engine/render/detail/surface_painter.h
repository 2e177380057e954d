#pragma once
// Paints a draw list straight into a 32-bit surface: the background, then each polygon by
// scanlines, a pixel filled when its centre is inside. The software target's fast path.

#include <SDL.h>

#include <span>

#include "engine/render/cover_run.h"
#include "engine/render/detail/draw_list.h"

namespace Engine::detail {

/// Paints `list` into `surface` (4 bytes per pixel); anything beyond the surface is left out,
/// and so is the background where `cover` (sorted by row, then by x; not overlapping) hides it.
/// Polygons are painted whole: the cover is drawn over them.
void PaintOnSurface(const DrawList& list, SDL_Surface& surface, std::span<const CoverRun> cover = {});

}  // namespace Engine::detail
