/*
 * Finds a ghost's outline colour by trial. GhostOutline moves the piece's colour step by step
 * towards black or white, undoes the fade for that step, fades the result again with Faded and
 * stops at the first step whose Contrast suffices.
 */
#include "ui/ghost_look.h"

#include <algorithm>
#include <cmath>

namespace Zorvik::Brikolt {
namespace {

double Luminance(const Rgb& c) {
    auto linear = [](std::uint8_t v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c[0]) + 0.7152 * linear(c[1]) + 0.0722 * linear(c[2]);
}

std::uint8_t Channel(double v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

// Below this a background counts as dark, and ghosts are outlined lighter than their piece.
constexpr double kDarkBackground = 0.18;
constexpr int kSteps = 40;

}  // namespace

double Contrast(const Rgb& a, const Rgb& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgb Faded(const Rgb& color, const Rgb& background, float opacity) {
    Rgb out{};
    for (int i = 0; i < 3; ++i) out[i] = Channel(color[i] * opacity + background[i] * (1.0 - opacity));
    return out;
}

Rgb GhostOutline(const Rgb& piece, const Rgb& background, float opacity) {
    const bool darken = Luminance(background) > kDarkBackground;
    // The floor of 0.05 keeps the division by o below away from zero.
    const double o = std::clamp(static_cast<double>(opacity), 0.05, 1.0);
    Rgb raw{};
    for (int step = 0; step <= kSteps; ++step) {
        const double t = static_cast<double>(step) / kSteps;
        Rgb wanted{};
        for (int i = 0; i < 3; ++i) wanted[i] = Channel(darken ? piece[i] * (1 - t) : piece[i] + (255 - piece[i]) * t);
        // Worked back through the fade, as far as the fade allows.
        for (int i = 0; i < 3; ++i) raw[i] = Channel((wanted[i] - background[i] * (1 - o)) / o);
        // Measured on the refaded colour because Channel may have clamped raw. With background 255
        // and o 0.5, wanted 100 needs -55, becomes 0 and fades to 128. If no step suffices, the
        // last one's colour is returned.
        if (Contrast(Faded(raw, background, static_cast<float>(o)), background) >= kGhostContrast) break;
    }
    return raw;
}

}  // namespace Zorvik::Brikolt
