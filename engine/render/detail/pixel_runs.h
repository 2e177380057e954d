#pragma once
// The stores a software painting is made of: stretches of pixels filled with one value,
// copied, or mixed over, each written the way that costs least on a modern core.

#include <SDL.h>

#include <cstdint>
#include <cstring>

#include "engine/render/detail/draw_list.h"

namespace Engine::detail {

// Four pixels, moved as one 16-byte store (memcpy of a fixed size becomes one wide move).
struct Quad {
    std::uint32_t pixels[4];
};

inline void Put(std::uint32_t* at, const Quad& quad) { std::memcpy(at, &quad, sizeof quad); }

// A frame is thousands of stretches of every length, and a branch that guesses wrong at a
// stretch's end costs as much as a dozen stores. So a stretch of 8 or more goes in blocks of 8
// (which the compiler turns into wide stores even at -O2; a plain fill stays one pixel per
// store there), then its last 8 pixels again in two stores, whatever was left over; one of 4
// to 7 in two stores that may overlap.
inline void FillRun(std::uint32_t* p, int n, std::uint32_t value) {
    const Quad quad{{value, value, value, value}};
    if (n >= 8) {
        std::uint32_t* const end = p + n;
        for (; n >= 8; n -= 8, p += 8) {
            for (int k = 0; k < 8; ++k) p[k] = value;
        }
        Put(end - 8, quad);
        Put(end - 4, quad);
        return;
    }
    if (n >= 4) {
        Put(p, quad);
        Put(p + n - 4, quad);
        return;
    }
    for (; n > 0; --n) *p++ = value;
}

// Copies `n` pixels the same way; a long copy is the library's, which moves more at a time.
inline void CopyRun(std::uint32_t* to, const std::uint32_t* from, int n) {
    auto quadAt = [from](int i) {
        Quad quad;
        std::memcpy(&quad, from + i, sizeof quad);
        return quad;
    };
    if (n >= 64) {
        std::memcpy(to, from, static_cast<std::size_t>(n) * sizeof(std::uint32_t));
        return;
    }
    if (n >= 8) {
        for (int i = 0; i + 8 <= n; i += 8) {
            Put(to + i, quadAt(i));
            Put(to + i + 4, quadAt(i + 4));
        }
        Put(to + n - 8, quadAt(n - 8));
        Put(to + n - 4, quadAt(n - 4));
        return;
    }
    if (n >= 4) {
        Put(to, quadAt(0));
        Put(to + n - 4, quadAt(n - 4));
        return;
    }
    for (int i = 0; i < n; ++i) to[i] = from[i];
}

// Each 16-bit lane (at most 255 * 255 + 127) divided by 255, rounding down: exact there.
inline std::uint32_t Div255(std::uint32_t lanes) {
    return ((lanes + 0x00010001u + ((lanes >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

// Mixes one colour over pixels at its opacity (1..254): a shadow or a sheen, rounded as one
// channel at a time through SDL_GetRGB and SDL_MapRGB would be.
class Mixer {
public:
    Mixer() = default;
    Mixer(Rgba color, const SDL_PixelFormat& format)
        : m_format(&format),
          m_color(color),
          m_lanes(format.Rloss == 0 && format.Gloss == 0 && format.Bloss == 0 &&
                  (1u << format.Rshift | 1u << format.Gshift | 1u << format.Bshift) == (1u << 0 | 1u << 8 | 1u << 16)) {
        if (!m_lanes) return;
        const std::uint32_t a = color[3];
        const std::uint32_t over = SDL_MapRGB(&format, color[0], color[1], color[2]);
        m_keep = 255u - a;
        m_overLow = (over & 0x00FF00FFu) * a + 0x007F007Fu;
        m_overHigh = ((over >> 8) & 0x00FF00FFu) * a + 0x007F007Fu;
        m_alpha = format.Amask;
    }

    /// What `under` becomes.
    [[nodiscard]] std::uint32_t operator()(std::uint32_t under) const {
        if (m_lanes) {
            // Eight bits a channel in the low three bytes: two channels at once in 16-bit lanes.
            const std::uint32_t low = Div255((under & 0x00FF00FFu) * m_keep + m_overLow);
            const std::uint32_t high = Div255(((under >> 8) & 0x00FF00FFu) * m_keep + m_overHigh);
            return low | ((high << 8) & 0x0000FF00u) | m_alpha;
        }
        Uint8 r, g, b;
        SDL_GetRGB(under, m_format, &r, &g, &b);
        const unsigned a = m_color[3];
        auto mix = [a](unsigned u, unsigned o) { return static_cast<Uint8>((o * a + u * (255u - a) + 127u) / 255u); };
        return SDL_MapRGB(m_format, mix(r, m_color[0]), mix(g, m_color[1]), mix(b, m_color[2]));
    }

private:
    const SDL_PixelFormat* m_format = nullptr;
    Rgba m_color{};
    bool m_lanes = false;
    std::uint32_t m_keep = 0, m_overLow = 0, m_overHigh = 0, m_alpha = 0;
};

// Mixes over `n` pixels as they are.
inline void BlendRun(std::uint32_t* p, int n, const Mixer& mix) {
    if (n <= 0) return;
    // A shadow mostly falls on one flat colour: the last pixel's mix is kept.
    std::uint32_t under = *p;
    std::uint32_t mixed = mix(under);
    for (; n > 0; --n, ++p) {
        if (*p != under) {
            under = *p;
            mixed = mix(under);
        }
        *p = mixed;
    }
}

// `over` (its colour already multiplied by its opacity) over `under`, red, green and blue
// where ARGB8888 has them: each channel o + u * (255 - alpha) / 255, rounded, at most 255;
// two channels at once in 16-bit lanes. `under`'s top byte stays.
inline std::uint32_t Over(std::uint32_t over, std::uint32_t under) {
    const std::uint32_t clear = 255u - (over >> 24);
    auto lanes = [clear](std::uint32_t o, std::uint32_t u) {
        const std::uint32_t sum = Div255(u * clear + 0x007F007Fu) + o;
        const std::uint32_t carry = (sum >> 8) & 0x00010001u;  // past 255: held at 255
        return (sum | (carry * 0xFFu)) & 0x00FF00FFu;
    };
    const std::uint32_t low = lanes(over & 0x00FF00FFu, under & 0x00FF00FFu);
    const std::uint32_t high = lanes((over >> 8) & 0x00FF00FFu, (under >> 8) & 0x00FF00FFu);
    return (under & 0xFF000000u) | low | ((high << 8) & 0x0000FF00u);
}

// Lays `n` pixels of a layer's see-through stream over those at `to`.
inline void OverRun(std::uint32_t* to, const std::uint32_t* from, int n) {
    for (int x = 0; x < n; ++x) to[x] = Over(from[x], to[x]);
}

}  // namespace Engine::detail
