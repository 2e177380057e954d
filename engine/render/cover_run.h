#pragma once
// A stretch of one pixel row that something drawn later covers with opaque pixels (the UI's
// bars and buttons): the scene leaves it unpainted rather than paint what is never seen.

#include <cstdint>

namespace Engine {

struct CoverRun {
    int y;   ///< row, pixels from the top
    int x0;  ///< first pixel covered
    int x1;  ///< one past the last
    /// A layer's opaque stretch whose pixels are all one colour: that colour (ARGB, alpha 255),
    /// laid as a fill. 0: its pixels are in the layer's stream (or the run only says what is
    /// covered).
    std::uint32_t color = 0;
};

}  // namespace Engine
