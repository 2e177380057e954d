#pragma once
// The play area: the part of the 540x960 view between the HUD's top and bottom strips. The
// game camera draws the level's world into it, so no button ever sits over a piece or a pit.

#include "engine/math.h"

namespace Zorvik::Brikolt::App::Screens {

/// Title, level number, moves left, skip and settings.
inline constexpr float kTopStripHeight = 120;
/// A row of buttons (undo, hint, restart) over the banner area.
inline constexpr float kBottomStripHeight = 160;
/// The ad banner's place at the foot of the bottom strip.
inline constexpr float kBannerAreaHeight = 60;

/// The play area in view pixels, from the view's top-left corner.
inline constexpr Engine::Vec2 kPlayAreaOrigin{0, kTopStripHeight};
inline constexpr Engine::Vec2 kPlayAreaSize{540, 960 - kTopStripHeight - kBottomStripHeight};

/// Half the height of the world the play area shows, metres: the levels' whole world (y from
/// -4.8 to 4.8), so every piece of every level is inside it.
inline constexpr float kPlayAreaHalfHeight = 4.8f;

}  // namespace Zorvik::Brikolt::App::Screens
