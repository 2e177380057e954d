/*
 * Builds every circle table on the first call, then hands out views of the coarsest one that is
 * fine enough for the radius asked. The tables are never changed afterwards, so the spans stay
 * valid until the program's static data is destroyed.
 */
#include "engine/render/detail/circle_table.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace Engine::detail {
namespace {

constexpr std::array<int, 8> kSegments{16, 24, 32, 48, 64, 96, 128, 256};
constexpr float kTolerance = 0.33f;  // pixels between the true circle and a segment's middle

struct Tables {
    std::array<std::vector<Vec2>, kSegments.size()> points;
    std::array<float, kSegments.size()> maxRadius{};

    Tables() {
        for (std::size_t t = 0; t < kSegments.size(); ++t) {
            const int n = kSegments[t];
            const double step = 2.0 * std::numbers::pi / n;
            for (int i = 0; i < n; ++i) {
                points[t].push_back({static_cast<float>(std::cos(i * step)), static_cast<float>(std::sin(i * step))});
            }
            // A chord's middle lies r * (1 - cos(step / 2)) inside the circle; solved for r, 16
            // segments serve up to about 17 pixels.
            maxRadius[t] = kTolerance / static_cast<float>(1.0 - std::cos(step / 2.0));
        }
    }
};

}  // namespace

std::span<const Vec2> UnitCircle(float radiusPixels) {
    static const Tables tables;
    // Stops before the last table, which takes any larger radius.
    for (std::size_t t = 0; t + 1 < kSegments.size(); ++t) {
        if (radiusPixels <= tables.maxRadius[t]) return tables.points[t];
    }
    return tables.points.back();
}

}  // namespace Engine::detail
