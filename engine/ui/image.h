#pragma once
// A filled shape, optionally textured from a PNG, optionally filled only in part.

#include <string>

#include "engine/ui/graphic.h"

namespace Engine {

enum class ImageShape {
    Rect,
    RoundedRect,  ///< corners rounded by `cornerRadius`
    Ellipse,      ///< the ellipse inscribed in the rectangle
};

/// How much of the image a fill amount below 1 shows.
enum class FillMethod {
    None,         ///< all of it
    LeftToRight,  ///< the left part, `fillAmount` of the width
    RightToLeft,
    TopToBottom,
    BottomToTop,
    Radial,  ///< a sector swept clockwise from 12 o'clock, `fillAmount` of a turn
};

class Image : public Graphic {
public:
    ImageShape shape = ImageShape::Rect;
    /// Corner radius of RoundedRect, reference pixels; at most half the shorter side is used.
    float cornerRadius = 12.0f;
    /// A PNG drawn over the shape, tinted by the colour; a path relative to the assets folder,
    /// or absolute. Empty: the colour alone.
    std::string texture;
    FillMethod fillMethod = FillMethod::None;
    /// The part shown, 0..1 (values outside are clamped); only with a fill method.
    float fillAmount = 1.0f;

    void Paint(detail::UiPainter& painter, const UiFrame& frame) const override;
};

}  // namespace Engine
