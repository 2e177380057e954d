#pragma once
// An axis-aligned rectangle in canvas reference pixels (x right, y down).

#include "engine/math.h"

namespace Engine {

struct UiBox {
    float x = 0.0f, y = 0.0f;           ///< top-left corner, reference pixels
    float width = 0.0f, height = 0.0f;  ///< reference pixels, never negative

    [[nodiscard]] Vec2 Min() const { return {x, y}; }
    [[nodiscard]] Vec2 Max() const { return {x + width, y + height}; }
    [[nodiscard]] Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// True when `p` lies inside, the top and left edges included, the bottom and right not.
    [[nodiscard]] bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    friend bool operator==(const UiBox&, const UiBox&) = default;
};

}  // namespace Engine
