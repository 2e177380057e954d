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

}  // namespace

bool UiLayer::Reset(int width, int height) {
    m_opaque.clear();
    m_seeThrough.clear();
    m_copied.clear();
    m_mixed.clear();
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
    m_opaque.clear();
    m_seeThrough.clear();
    m_copied.clear();
    m_mixed.clear();
}

void UiLayer::Index() {
    SDL_RenderFlush(m_renderer.get());
    m_opaque.clear();
    m_seeThrough.clear();
    m_copied.clear();
    m_mixed.clear();
    const SDL_Surface& s = *m_surface;
    for (int y = 0; y < s.h; ++y) {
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
            m_opaque.push_back({y, start, x});
            for (int i = start; i < x; ++i) m_copied.push_back(p[i] | 0xFF000000u);
        }
    }
}

bool UiLayer::Over(SDL_Surface& target) const { return m_surface && LayOver(View(), target); }

}  // namespace Engine::detail
