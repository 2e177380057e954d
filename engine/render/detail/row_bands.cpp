/*
 * Merges a convex polygon's two sides downwards by y, giving a triangle for each point after the
 * second placed.
 */
#include "engine/render/detail/row_bands.h"

namespace Engine::detail {

void AppendRowBands(std::span<const Vec2> points, int base, std::vector<int>& indices) {
    const int n = static_cast<int>(points.size());
    if (n < 3) return;
    int top = 0;
    for (int i = 1; i < n; ++i) {
        if (points[i].y < points[top].y) top = i;
    }
    int forward = (top + 1) % n;
    int backward = (top + n - 1) % n;
    int lastForward = top;
    int lastBackward = top;
    // The top is already placed; at the last pass both cursors stand on the same point.
    for (int placed = 1; placed < n; ++placed) {
        const bool fromForward = points[forward].y <= points[backward].y;
        const int next = fromForward ? forward : backward;
        if (fromForward) {
            forward = (forward + 1) % n;
        } else {
            backward = (backward + n - 1) % n;
        }
        // Both are still the top at the first pass: no triangle yet. Square (0,0) (4,0) (4,4)
        // (0,4) then gives 1,0,2 and 2,0,3.
        if (lastForward != lastBackward) {
            indices.push_back(base + lastForward);
            indices.push_back(base + lastBackward);
            indices.push_back(base + next);
        }
        (fromForward ? lastForward : lastBackward) = next;
    }
}

}  // namespace Engine::detail
