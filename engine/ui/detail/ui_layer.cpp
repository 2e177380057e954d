#include "engine/ui/detail/ui_layer.h"

#include <algorithm>

#include "engine/render/detail/surface_painter.h"

namespace Engine::detail {
namespace {

const std::uint32_t* Row(const SDL_Surface& s, int y) {
    return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s.pixels) +
                                                  static_cast<std::ptrdiff_t>(y) * s.pitch);
}

// SDL's software blending leaves a pixel drawn over an opaque one (a label's soft edge on a
// button) at 253 or 254, not 255, while its colour is the true mix. Counted as opaque, the
// frame gets the mix the UI drawn straight onto it gives, not a trace of the scene beneath.
constexpr std::uint32_t kOpaqueAlpha = 253;

bool IsOpaque(std::uint32_t pixel) { return (pixel >> 24) >= kOpaqueAlpha; }

// A stretch of one colour at least this long is laid as a fill: the bars and the buttons' faces
// are most of the UI, and filling them costs about half what copying them does. Shorter ones
// stay in the copy around them, as each piece costs about as much as copying fifty pixels.
constexpr int kFillAtLeast = 64;

// Layer versions, counted over every layer: two drawings never share one.
std::uint64_t NextVersion() {
    static std::uint64_t last = 0;
    return ++last;
}

}  // namespace

bool UiLayer::Reset(int width, int height) {
    m_opaque.clear();
    m_seeThrough.clear();
    m_pieces.clear();
    m_rows.clear();
    m_copied.clear();
    m_mixed.clear();
    m_version = NextVersion();
    m_since = 0;
    m_renderer.reset();
    m_surface.reset(
        SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32, SDL_PIXELFORMAT_ARGB8888));
    if (!m_surface) return false;
    m_renderer.reset(SDL_CreateSoftwareRenderer(m_surface.get()));
    if (!m_renderer) {
        m_surface.reset();
        return false;
    }
    Clear();
    return true;
}

void UiLayer::Clear() {
    SDL_RenderFlush(m_renderer.get());
    SDL_SetClipRect(m_surface.get(), nullptr);  // whatever drew last may have left a clip on it
    SDL_FillRect(m_surface.get(), nullptr, 0);
    m_version = NextVersion();
    m_since = 0;
    m_opaque.clear();
    m_seeThrough.clear();
    m_pieces.clear();
    m_rows.clear();
    m_copied.clear();
    m_mixed.clear();
}

CoverRowStarts UiLayer::Here() const {
    return {static_cast<std::uint32_t>(m_opaque.size()), static_cast<std::uint32_t>(m_pieces.size()),
            static_cast<std::uint32_t>(m_seeThrough.size()), static_cast<std::uint32_t>(m_copied.size()),
            static_cast<std::uint32_t>(m_mixed.size())};
}

void UiLayer::IndexRow(int y) {
    const SDL_Surface& s = *m_surface;
    const std::uint32_t* p = Row(s, y);
    int x = 0;
    while (x < s.w) {
        // Most of a layer is clear: eight clear pixels are passed at a time.
        while (x + 8 <= s.w &&
               ((p[x] | p[x + 1] | p[x + 2] | p[x + 3] | p[x + 4] | p[x + 5] | p[x + 6] | p[x + 7]) >> 24) == 0) {
            x += 8;
        }
        if (x >= s.w) break;
        const std::uint32_t alpha = p[x] >> 24;
        if (alpha == 0) {
            ++x;
            continue;
        }
        const bool opaque = IsOpaque(p[x]);
        const int start = x;
        while (x < s.w && (p[x] >> 24) != 0 && IsOpaque(p[x]) == opaque) ++x;
        if (!opaque) {
            m_seeThrough.push_back({y, start, x});
            m_mixed.insert(m_mixed.end(), p + start, p + x);
            continue;
        }
        AddOpaque(y, p, start, x);
    }
}

void UiLayer::Index() {
    SDL_RenderFlush(m_renderer.get());
    m_version = NextVersion();
    m_since = 0;
    m_opaque.clear();
    m_seeThrough.clear();
    m_pieces.clear();
    m_rows.clear();
    m_copied.clear();
    m_mixed.clear();
    for (int y = 0; y < m_surface->h; ++y) {
        m_rows.push_back(Here());
        IndexRow(y);
    }
    m_rows.push_back(Here());
}

void UiLayer::ClearArea(const SDL_Rect& area) {
    SDL_RenderFlush(m_renderer.get());
    SDL_SetClipRect(m_surface.get(), nullptr);  // whatever drew last may have left a clip on it
    SDL_FillRect(m_surface.get(), &area, 0);
}

void UiLayer::IndexRows(std::span<const RowSpan> rows) {
    SDL_RenderFlush(m_renderer.get());
    if (m_rows.size() != static_cast<std::size_t>(m_surface->h) + 1) return Index();
    for (const RowSpan& span : rows) SpliceRows(span.top, span.bottom);
    m_since = m_version;
    m_changed.assign(rows.begin(), rows.end());
    m_version = NextVersion();
}

void UiLayer::SpliceRows(int top, int bottom) {
    const int h = m_surface->h;
    top = std::clamp(top, 0, h);
    bottom = std::clamp(bottom, top, h);
    // The rows below the band keep their lists, moved along by what the band's now take.
    const CoverRowStarts from = m_rows[top];
    const CoverRowStarts below = m_rows[bottom];
    // The kept part is never more than the whole: room for the whole once, not a little
    // more every time a band moves up.
    auto keep = [](auto& list, auto& kept, std::uint32_t at) {
        if (kept.capacity() < list.size()) kept.reserve(list.capacity());
        kept.assign(list.begin() + at, list.end());
    };
    keep(m_opaque, m_keptOpaque, below.opaque);
    keep(m_pieces, m_keptPieces, below.pieces);
    keep(m_seeThrough, m_keptSeeThrough, below.seeThrough);
    keep(m_copied, m_keptCopied, below.copied);
    keep(m_mixed, m_keptMixed, below.mixed);
    m_opaque.resize(from.opaque);
    m_pieces.resize(from.pieces);
    m_seeThrough.resize(from.seeThrough);
    m_copied.resize(from.copied);
    m_mixed.resize(from.mixed);
    for (int y = top; y < bottom; ++y) {
        m_rows[y] = Here();
        IndexRow(y);
    }
    const CoverRowStarts now = Here();
    m_opaque.insert(m_opaque.end(), m_keptOpaque.begin(), m_keptOpaque.end());
    m_pieces.insert(m_pieces.end(), m_keptPieces.begin(), m_keptPieces.end());
    m_seeThrough.insert(m_seeThrough.end(), m_keptSeeThrough.begin(), m_keptSeeThrough.end());
    m_copied.insert(m_copied.end(), m_keptCopied.begin(), m_keptCopied.end());
    m_mixed.insert(m_mixed.end(), m_keptMixed.begin(), m_keptMixed.end());
    for (std::size_t y = bottom; y < m_rows.size(); ++y) {
        CoverRowStarts& r = m_rows[y];
        r.opaque = r.opaque - below.opaque + now.opaque;
        r.pieces = r.pieces - below.pieces + now.pieces;
        r.seeThrough = r.seeThrough - below.seeThrough + now.seeThrough;
        r.copied = r.copied - below.copied + now.copied;
        r.mixed = r.mixed - below.mixed + now.mixed;
    }
}

void UiLayer::AddOpaque(int y, const std::uint32_t* row, int x0, int x1) {
    m_opaque.push_back({y, x0, x1});
    int copyFrom = x0;  // the pixels since here are not part of a fill
    auto copyUpTo = [&](int end) {
        if (end == copyFrom) return;
        m_pieces.push_back({y, copyFrom, end});
        for (int i = copyFrom; i < end; ++i) m_copied.push_back(row[i] | 0xFF000000u);
    };
    int x = x0;
    while (x < x1) {
        const std::uint32_t color = row[x] | 0xFF000000u;
        int end = x + 1;
        while (end < x1 && (row[end] | 0xFF000000u) == color) ++end;
        if (end - x >= kFillAtLeast) {
            copyUpTo(x);
            m_pieces.push_back({y, x, end, color});
            copyFrom = end;
        }
        x = end;
    }
    copyUpTo(x1);
}

bool UiLayer::Over(SDL_Surface& target) const { return m_surface && LayOver(View(), target); }

}  // namespace Engine::detail
