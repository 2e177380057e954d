#pragma once
// The play area, read once from settings/layout.json: the world rectangle every level keeps to,
// and the HUD strips of the 540x960 view that it is drawn between. The cameras, the HUD, the
// prover and the editor all take it from here, so editing the file moves all of them.

#include <optional>
#include <string>

#include "engine/math.h"

namespace Zorvik::Brikolt::App {

struct PlayArea {
    Engine::Vec2 min;          ///< metres: the world's lower-left corner
    Engine::Vec2 max;          ///< metres: its upper-right corner
    float topStrip = 0;        ///< view pixels: title, level number, moves left, skip, settings
    float bottomStrip = 0;     ///< view pixels: the button row over the banner area
    float bannerArea = 0;      ///< view pixels: the ad banner's place at the foot of the bottom strip

    [[nodiscard]] bool Contains(Engine::Vec2 low, Engine::Vec2 high) const {
        return low.x >= min.x && low.y >= min.y && high.x <= max.x && high.y <= max.y;
    }
    [[nodiscard]] Engine::Vec2 Centre() const { return (min + max) * 0.5f; }
    /// Half the world height the cameras show: the whole area, top to bottom.
    [[nodiscard]] float HalfHeight() const { return (max.y - min.y) / 2; }
    /// The part of the view between the strips, in view pixels from its top-left corner.
    [[nodiscard]] Engine::Vec2 ViewportOrigin() const { return {0, topStrip}; }
    [[nodiscard]] Engine::Vec2 ViewportSize() const;
};

/// Reads settings/layout.json; none, with one "<file>: $.path: reason" line in `error`, when it
/// cannot.
[[nodiscard]] std::optional<PlayArea> LoadPlayArea(std::string& error);

/// The play area of this run: read on first use (SetUpGame reads it first and refuses a bad
/// file, so a game never starts without it).
[[nodiscard]] const PlayArea& GamePlayArea();

}  // namespace Zorvik::Brikolt::App
