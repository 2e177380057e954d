#pragma once
// A line (or lines, split at '\n') of text in DejaVu Sans. The renderer keeps one texture per
// Text and renders it again only when the string, the size, the weight or the horizontal
// alignment changes; colour, alpha and scale are applied when drawn, so fades and punches cost
// nothing.

#include <string>
#include <utility>

#include "engine/ui/graphic.h"

namespace Engine {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }  // labels should not swallow taps meant for the pieces
    explicit Text(std::string value, float size = 32.0f) : Text() {
        text = std::move(value);
        fontSize = size;
    }

    /// UTF-8; empty draws nothing.
    std::string text;
    /// Font size, reference pixels.
    float fontSize = 32.0f;
    bool bold = false;
    HorizontalAlign horizontalAlign = HorizontalAlign::Center;
    VerticalAlign verticalAlign = VerticalAlign::Middle;

    void Paint(detail::UiPainter& painter, const UiFrame& frame) const override;
};

}  // namespace Engine
