#pragma once
// A cover layer read row by row, top to bottom, as a painting walks down the frame: each row's
// stretches found from the layer's row starts (or searched for), and laid over a row of pixels.

#include <algorithm>
#include <cstdint>
#include <span>

#include "engine/render/cover_layer.h"
#include "engine/render/detail/pixel_runs.h"

namespace Engine::detail {

// The runs of one row at a time, rows visited top to bottom.
class RowRuns {
public:
    explicit RowRuns(std::span<const CoverRun> runs) : m_runs(runs) {}

    std::span<const CoverRun> At(int y) {
        while (m_at < m_runs.size() && m_runs[m_at].y < y) ++m_at;
        std::size_t end = m_at;
        while (end < m_runs.size() && m_runs[end].y == y) ++end;
        const std::span<const CoverRun> row = m_runs.subspan(m_at, end - m_at);
        m_at = end;
        return row;
    }

private:
    std::span<const CoverRun> m_runs;
    std::size_t m_at = 0;
};

// A layer's stretches on one row: what it covers, what it lays (its pieces, when it has them)
// and what it mixes.
struct LayerRow {
    std::span<const CoverRun> covered;
    std::span<const CoverRun> laid;
    std::span<const CoverRun> mixed;

    [[nodiscard]] bool Lays() const { return !laid.empty() || !mixed.empty(); }
};

// A layer's rows, top to bottom: from its row starts when it has them, else searched for.
class LayerRows {
public:
    explicit LayerRows(const CoverLayer& layer)
        : m_layer(layer),
          m_empty(layer.opaque.empty() && layer.seeThrough.empty()),
          m_pieces(!layer.pieces.empty()),
          m_laid(m_pieces ? layer.pieces : layer.opaque),
          m_covered(layer.opaque),
          m_laidSearch(m_laid),
          m_mixed(layer.seeThrough) {}

    LayerRow At(int y) {
        if (m_empty) return {};
        const std::span<const CoverRowStarts> rows = m_layer.rows;
        if (rows.empty()) return {m_covered.At(y), m_laidSearch.At(y), m_mixed.At(y)};
        const auto row = static_cast<std::size_t>(y);
        if (y < 0 || row + 1 >= rows.size()) return {};
        const CoverRowStarts& from = rows[row];
        const CoverRowStarts& to = rows[row + 1];
        const std::uint32_t laidFrom = m_pieces ? from.pieces : from.opaque;
        const std::uint32_t laidTo = m_pieces ? to.pieces : to.opaque;
        return {m_layer.opaque.subspan(from.opaque, to.opaque - from.opaque),
                m_laid.subspan(laidFrom, laidTo - laidFrom),
                m_layer.seeThrough.subspan(from.seeThrough, to.seeThrough - from.seeThrough)};
    }

private:
    const CoverLayer& m_layer;
    bool m_empty;
    bool m_pieces;  // laid in pieces (fills and copies) rather than stretch by stretch
    std::span<const CoverRun> m_laid;
    RowRuns m_covered;
    RowRuns m_laidSearch;
    RowRuns m_mixed;
};

// Lays the layer's stretches of one row over `to`, pixels [0, width): fills the opaque ones
// of one colour, and takes the others' pixels from the layer's two streams as it goes.
struct LayerStreams {
    const std::uint32_t* copied;
    const std::uint32_t* mixed;

    void LayRow(std::uint32_t* to, int width, std::span<const CoverRun> opaque, std::span<const CoverRun> seeThrough) {
        for (const CoverRun& run : opaque) {
            const int x0 = std::max(run.x0, 0);
            const int x1 = std::min(run.x1, width);
            if (run.color != 0) {
                if (x0 < x1) FillRun(to + x0, x1 - x0, run.color);
                continue;
            }
            const std::uint32_t* from = copied - run.x0;
            copied += run.x1 - run.x0;
            if (x0 < x1) CopyRun(to + x0, from + x0, x1 - x0);
        }
        for (const CoverRun& run : seeThrough) {
            const std::uint32_t* from = mixed - run.x0;
            mixed += run.x1 - run.x0;
            const int x0 = std::max(run.x0, 0);
            const int x1 = std::min(run.x1, width);
            if (x0 < x1) OverRun(to + x0, from + x0, x1 - x0);
        }
    }
};

}  // namespace Engine::detail
