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
    SDL_FillRect(m_surface.get(), nullptr, 0);
    m_version = NextVersion();
    m_opaque.clear();
    m_seeThrough.clear();
    m_pieces.clear();
    m_rows.clear();
    m_copied.clear();
    m_mixed.clear();
}

void UiLayer::Index() {
    SDL_RenderFlush(m_renderer.get());
    m_version = NextVersion();
    m_opaque.clear();
    m_seeThrough.clear();
    m_pieces.clear();
    m_rows.clear();
    m_copied.clear();
    m_mixed.clear();
    const SDL_Surface& s = *m_surface;
    auto here = [this] {
        return CoverRowStarts{static_cast<std::uint32_t>(m_opaque.size()), static_cast<std::uint32_t>(m_pieces.size()),
                              static_cast<std::uint32_t>(m_seeThrough.size())};
    };
    for (int y = 0; y < s.h; ++y) {
        m_rows.push_back(here());
        const std::uint32_t* p = Row(s, y);
        int x = 0;
        while (x < s.w) {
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
    m_rows.push_back(here());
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
