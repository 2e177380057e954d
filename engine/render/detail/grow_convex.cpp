/*
 * Appends the outline of a convex polygon pushed outwards by a width, with its corners rounded. It
 * walks the points once, turning the normal of the edge coming in towards that of the edge going
 * out and emitting points along the arc. Whatever `out` already holds is kept, and a polygon that
 * cannot be grown adds nothing.
 */
#include "engine/render/detail/grow_convex.h"

#include <cmath>

namespace Engine::detail {
namespace {

constexpr float kTolerance = 0.33f;       // pixels between a rounded corner and its chords
constexpr float kMaxCornerSteps = 64.0f;  // enough for any outline that fits on a screen

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

}  // namespace

void GrowConvex(std::span<const Vec2> polygon, float width, std::vector<Vec2>& out) {
    const std::size_t n = polygon.size();
    // Written as a negation so that a NaN width is refused too.
    if (n < 3 || !(width > 0.0f) || !std::isfinite(width)) return;
    float area2 = 0.0f;
    for (std::size_t i = 0; i < n; ++i) area2 += Cross(polygon[i], polygon[(i + 1) % n]);
    if (!(std::fabs(area2) > 1e-6f)) return;
    // The sign of the doubled area gives the winding, so normals point outwards either way round.
    const float side = area2 > 0.0f ? 1.0f : -1.0f;
    // Outward unit normal of the edge leaving point i.
    auto normal = [&](std::size_t i) {
        const Vec2 d = polygon[(i + 1) % n] - polygon[i];
        const float length = Length(d);
        if (length == 0.0f) return Vec2{};
        return Vec2{side * d.y / length, -side * d.x / length};
    };
    // The widest angle whose chord stays within the tolerance. At width 10 it is about 0.515
    // radians, so a right angle takes 4 steps. Very thin widths would push the argument below -1,
    // where acos gives NaN.
    const float maxStep = 2.0f * std::acos(std::fmax(1.0f - kTolerance / width, -1.0f));
    Vec2 in = normal(n - 1);
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 outward = normal(i);
        if (outward == Vec2{}) continue;  // a repeated point: its neighbour's corner covers it
        if (in == Vec2{}) in = outward;
        const float turn = std::atan2(Cross(in, outward), Dot(in, outward));
        const int steps = std::fabs(turn) > maxStep
                              ? static_cast<int>(std::fmin(std::ceil(std::fabs(turn) / maxStep), kMaxCornerSteps))
                              : 1;
        const float c = std::cos(turn / static_cast<float>(steps));
        const float s = std::sin(turn / static_cast<float>(steps));
        Vec2 r = in;
        out.push_back(polygon[i] + r * width);
        for (int k = 0; k < steps; ++k) {
            // Rotates r by one step, reusing a single sine and cosine for the whole corner.
            r = {c * r.x - s * r.y, s * r.x + c * r.y};
            out.push_back(polygon[i] + r * width);
        }
        in = outward;
    }
}

}  // namespace Engine::detail
