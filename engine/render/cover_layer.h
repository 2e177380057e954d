#pragma once
// A picture laid over a frame's pixels (the UI's layer), as stretches of rows: opaque ones
// and see-through ones, whose pixels have their colour already multiplied by their opacity
// (32-bit ARGB); the rest of it is clear. Laid in
// the same pass as the scene, each row of the frame is written while it is in the cache, and
// the layer's own pixels are read as one stream rather than from all over a picture.

#include <cstdint>
#include <span>

#include "engine/render/cover_run.h"
#include "engine/render/row_span.h"

namespace Engine {

/// Where one row's stretches start in each of a layer's three lists, and its pixels in the
/// two streams.
struct CoverRowStarts {
    std::uint32_t opaque = 0;
    std::uint32_t pieces = 0;
    std::uint32_t seeThrough = 0;
    std::uint32_t copied = 0;
    std::uint32_t mixed = 0;
};

struct CoverLayer {
    /// False: the opaque stretches are only left unpainted, for something else to cover.
    bool laid = false;
    std::span<const CoverRun> opaque{};      ///< by row from 0, then x; not overlapping
    std::span<const CoverRun> seeThrough{};  ///< by row from 0, then x; not overlapping
    /// The pixels of every opaque piece without a colour of its own, piece after piece.
    std::span<const std::uint32_t> copied{};
    /// The pixels of every see-through stretch, stretch after stretch.
    std::span<const std::uint32_t> mixed{};
    /// The opaque stretches cut where they are laid as fills (pieces with a colour) and where
    /// as copies, by row, then x. Empty: every opaque stretch is one copy.
    std::span<const CoverRun> pieces{};
    /// Row 0's starts, row 1's and so on, then one past the last row's: worked out once, when
    /// the layer is drawn, rather than searched for every frame. Empty: the painter searches.
    std::span<const CoverRowStarts> rows{};
    /// Which drawing of the layer this is, never the same for two that differ; 0: unknown.
    /// A painter may keep what it did with a layer while the version stays.
    std::uint64_t version = 0;
    /// The drawing (a version) that this one differs from only in rows `changed`; 0: none.
    std::uint64_t since = 0;
    std::span<const RowSpan> changed{};
};

}  // namespace Engine
