#include "engine/ui/detail/ui_layer.h"

#include <algorithm>
#include <cstring>

namespace Engine::detail {
namespace {

const std::uint32_t* Row(const SDL_Surface& s, int y) {
    return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s.pixels) +
                                                  static_cast<std::ptrdiff_t>(y) * s.pitch);
}

std::uint32_t* Row(SDL_Surface& s, int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s.pixels) +
                                            static_cast<std::ptrdiff_t>(y) * s.pitch);
}

// One channel of `over` (already multiplied by its opacity) over `under`.
std::uint32_t Channel(std::uint32_t over, std::uint32_t under, std::uint32_t clear, int shift) {
    const std::uint32_t o = (over >> shift) & 0xFFu;
    const std::uint32_t u = (under >> shift) & 0xFFu;
    return std::min<std::uint32_t>(255u, o + (u * clear + 127u) / 255u) << shift;
}

}  // namespace

bool UiLayer::Reset(int width, int height) {
    m_opaque.clear();
    m_seeThrough.clear();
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
}

void UiLayer::Index() {
    SDL_RenderFlush(m_renderer.get());
    m_opaque.clear();
    m_seeThrough.clear();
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
            const bool opaque = alpha == 255;
            const int start = x;
            while (x < s.w && (p[x] >> 24) != 0 && ((p[x] >> 24) == 255) == opaque) ++x;
            if (!opaque) {
                m_seeThrough.push_back({y, start, x});
                continue;
            }
            m_opaque.push_back({y, start, x});
        }
    }
}

bool UiLayer::Over(SDL_Surface& target) const {
    const SDL_PixelFormat& f = *target.format;
    if (!m_surface || f.BytesPerPixel != 4 || f.Rmask != 0x00FF0000u || f.Gmask != 0x0000FF00u ||
        f.Bmask != 0x000000FFu)
        return false;
    const bool locked = SDL_MUSTLOCK(&target) && SDL_LockSurface(&target) == 0;
    const int height = std::min(target.h, m_surface->h);
    const int width = std::min(target.w, m_surface->w);
    auto clipped = [&](const CoverRun& run) { return run.y < height && run.x0 < width; };
    for (const CoverRun& run : m_opaque) {
        if (!clipped(run)) continue;
        const int x1 = std::min(run.x1, width);
        std::memcpy(Row(target, run.y) + run.x0, Row(*m_surface, run.y) + run.x0,
                    static_cast<std::size_t>(x1 - run.x0) * sizeof(std::uint32_t));
    }
    for (const CoverRun& run : m_seeThrough) {
        if (!clipped(run)) continue;
        const int x1 = std::min(run.x1, width);
        const std::uint32_t* from = Row(*m_surface, run.y);
        std::uint32_t* to = Row(target, run.y);
        for (int x = run.x0; x < x1; ++x) {
            const std::uint32_t over = from[x];
            const std::uint32_t under = to[x];
            const std::uint32_t clear = 255u - (over >> 24);
            to[x] = (under & 0xFF000000u) | Channel(over, under, clear, 16) | Channel(over, under, clear, 8) |
                    Channel(over, under, clear, 0);
        }
    }
    if (locked) SDL_UnlockSurface(&target);
    return true;
}

}  // namespace Engine::detail
