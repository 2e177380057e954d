#pragma once
// Where the view sits in a window of another shape: scaled to fit, centred, bars on two sides.
// The window draws with it and the pointer is mapped back through it, so both always agree.

#include <optional>

#include "engine/math.h"

namespace Engine {

/// The view's place in the renderer's output, pixels.
struct Letterbox {
    int x = 0, y = 0;           ///< top-left corner of the view in the output, pixels
    int width = 0, height = 0;  ///< size of the view in the output, pixels (0 while there is no room)
    int logicalWidth = 1;       ///< view width, logical pixels
    int logicalHeight = 1;      ///< view height, logical pixels

    /// Output pixels per logical pixel across.
    [[nodiscard]] float ScaleX() const { return static_cast<float>(width) / static_cast<float>(logicalWidth); }
    /// Output pixels per logical pixel down.
    [[nodiscard]] float ScaleY() const { return static_cast<float>(height) / static_cast<float>(logicalHeight); }
};

/// The largest view of the logical aspect that fits the output, centred (odd leftovers go to
/// the right and bottom bars). Sizes below 1 count as 1 for the logical view, 0 for the output.
[[nodiscard]] Letterbox FitLetterbox(int outputWidth, int outputHeight, int logicalWidth, int logicalHeight);

/// From the window's coordinates (what mouse and touch report) to the view's logical pixels.
struct ViewMapping {
    Letterbox box;
    float pixelsPerPointX = 1.0f;  ///< output pixels per window coordinate (2 on a hi-DPI screen)
    float pixelsPerPointY = 1.0f;

    /// The logical point under a window point (y down), or none over a bar or outside the window.
    [[nodiscard]] std::optional<Vec2> ToView(Vec2 windowPoint) const;
    /// The same, pulled onto the nearest edge of the view when over a bar.
    [[nodiscard]] Vec2 ToViewClamped(Vec2 windowPoint) const;
};

}  // namespace Engine
