/*
 * Computes where the view lies in the output and inverts that placement for pointer positions.
 * FitLetterbox makes the box; a ViewMapping holding it scales window points to output pixels,
 * subtracts the box's corner and divides by its scale. ToView and ToViewClamped share that
 * conversion and differ in how they treat points outside the view.
 */
#include "engine/window/letterbox.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Letterbox FitLetterbox(int outputWidth, int outputHeight, int logicalWidth, int logicalHeight) {
    Letterbox box;
    box.logicalWidth = std::max(logicalWidth, 1);
    box.logicalHeight = std::max(logicalHeight, 1);
    const int ow = std::max(outputWidth, 0);
    const int oh = std::max(outputHeight, 0);
    // Compare aspects exactly in integers: ow/oh against lw/lh.
    const long long wide = static_cast<long long>(ow) * box.logicalHeight;
    const long long tall = static_cast<long long>(oh) * box.logicalWidth;
    // A 1080x1920 view in a 1920x1080 output compares 3686400 with 1166400: full height, width
    // 607.5 rounded to 608, x = 656.
    if (wide >= tall) {  // the output is wider than the view: bars left and right
        box.height = oh;
        box.width = static_cast<int>(std::lround(static_cast<double>(tall) / box.logicalHeight));
    } else {  // taller: bars above and below
        box.width = ow;
        box.height = static_cast<int>(std::lround(static_cast<double>(wide) / box.logicalWidth));
    }
    box.width = std::min(box.width, ow);
    box.height = std::min(box.height, oh);
    box.x = (ow - box.width) / 2;
    box.y = (oh - box.height) / 2;
    return box;
}

namespace {

// Window point to logical, unclamped; none while the view has no room.
std::optional<Vec2> Unclamped(const ViewMapping& m, Vec2 windowPoint) {
    // An empty box has a scale of 0, which the division below cannot take.
    if (m.box.width <= 0 || m.box.height <= 0) return std::nullopt;
    const float outputX = windowPoint.x * m.pixelsPerPointX;
    const float outputY = windowPoint.y * m.pixelsPerPointY;
    return Vec2{(outputX - static_cast<float>(m.box.x)) / m.box.ScaleX(),
                (outputY - static_cast<float>(m.box.y)) / m.box.ScaleY()};
}

}  // namespace

std::optional<Vec2> ViewMapping::ToView(Vec2 windowPoint) const {
    std::optional<Vec2> view = Unclamped(*this, windowPoint);
    if (!view) return std::nullopt;
    const auto w = static_cast<float>(box.logicalWidth);
    const auto h = static_cast<float>(box.logicalHeight);
    // The far edges are excluded, and the negated test also turns away NaN.
    if (!(view->x >= 0.0f && view->x < w && view->y >= 0.0f && view->y < h)) return std::nullopt;
    return view;
}

Vec2 ViewMapping::ToViewClamped(Vec2 windowPoint) const {
    std::optional<Vec2> view = Unclamped(*this, windowPoint);
    // Clamping would let NaN through, so such points give a default Vec2.
    if (!view || !std::isfinite(view->x) || !std::isfinite(view->y)) return {};
    return {std::clamp(view->x, 0.0f, static_cast<float>(box.logicalWidth)),
            std::clamp(view->y, 0.0f, static_cast<float>(box.logicalHeight))};
}

}  // namespace Engine
