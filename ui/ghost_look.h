#pragma once
// How a target's ghost is drawn so that no one can misread it: a faint fill in the piece's own
// colour and an outline in a darker (on a dark world, lighter) shade of it, strong enough to
// stand out from the world at a contrast of at least kGhostContrast. The renderer fades a
// ghost's outline with its fill, so the outline colour handed to it is worked back from the one
// wanted on screen.

#include <array>
#include <cstdint>

namespace Zorvik::Brikolt {

using Rgb = std::array<std::uint8_t, 3>;

/// The least contrast of a ghost's outline against the world behind it (WCAG's ratio).
inline constexpr double kGhostContrast = 2.4;

/// WCAG's contrast ratio of two colours, 1 (the same) to 21 (black on white).
[[nodiscard]] double Contrast(const Rgb& a, const Rgb& b);

/// What a colour drawn at `opacity` over `background` comes out as.
[[nodiscard]] Rgb Faded(const Rgb& color, const Rgb& background, float opacity);

/// The outline colour to give a ghost of a piece coloured `piece`, drawn at `opacity` over
/// `background`: once faded, the piece's hue darkened (lightened on a dark background) just
/// as far as kGhostContrast needs, or as far as the fading allows.
[[nodiscard]] Rgb GhostOutline(const Rgb& piece, const Rgb& background, float opacity);

}  // namespace Zorvik::Brikolt
