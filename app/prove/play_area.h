#pragma once
// The part of the view the HUD strips leave to the puzzle, in world units.

#include <optional>
#include <string>

#include "engine/math.h"

namespace Zorvik::Brikolt::App {

struct PlayArea {
    Engine::Vec2 min;
    Engine::Vec2 max;
    [[nodiscard]] bool Contains(Engine::Vec2 low, Engine::Vec2 high) const {
        return low.x >= min.x && low.y >= min.y && high.x <= max.x && high.y <= max.y;
    }
};

/// Reads settings/layout.json's "playArea" ({"min": [x, y], "max": [x, y]}); one line in `error` when it cannot.
[[nodiscard]] std::optional<PlayArea> LoadPlayArea(std::string& error);

}  // namespace Zorvik::Brikolt::App
