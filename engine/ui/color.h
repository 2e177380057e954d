#pragma once
// An 8-bit RGBA colour, as the UI stores and draws it.

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Engine {

struct Color {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;

    [[nodiscard]] static constexpr Color White() { return {255, 255, 255, 255}; }
    [[nodiscard]] static constexpr Color Black() { return {0, 0, 0, 255}; }

    /// Opacity in [0, 1].
    [[nodiscard]] constexpr float Alpha() const { return static_cast<float>(a) / 255.0f; }
    /// The same colour with opacity `alpha` (clamped to [0, 1], rounded to the nearest step).
    [[nodiscard]] Color WithAlpha(float alpha) const {
        const float clamped = std::clamp(alpha, 0.0f, 1.0f);
        return {r, g, b, static_cast<std::uint8_t>(std::lround(clamped * 255.0f))};
    }

    /// Component-wise product, as a tint modulates a colour (white leaves it unchanged).
    friend constexpr Color operator*(Color x, Color y) {
        auto mul = [](std::uint8_t p, std::uint8_t q) {
            return static_cast<std::uint8_t>((static_cast<unsigned>(p) * q + 127u) / 255u);
        };
        return {mul(x.r, y.r), mul(x.g, y.g), mul(x.b, y.b), mul(x.a, y.a)};
    }
    friend constexpr bool operator==(Color, Color) = default;
};

}  // namespace Engine
