#pragma once
// How a piece reads at a glance, set on its renderer every frame: every piece casts a soft
// shadow; an awake piece is shaded (lit from above) and outlined by its material, a sleeping
// one is flat; a piece being pressed (or pointed at by the tutorial) glows gold.

#include <array>
#include <cstdint>

#include "engine/component.h"

namespace Zorvik::Brikolt {

class PieceLooks : public Engine::Component {
public:
    /// Shading of an awake piece, 0..1.
    float awakeShade = 0.22f;
    /// The colour of the press highlight.
    std::array<std::uint8_t, 3> pressColor{255, 196, 64};

    void OnLateUpdate() override;
};

}  // namespace Zorvik::Brikolt
