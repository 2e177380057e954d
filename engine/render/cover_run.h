#pragma once
// A stretch of one pixel row that something drawn later covers with opaque pixels (the UI's
// bars and buttons): the scene leaves it unpainted rather than paint what is never seen.

namespace Engine {

struct CoverRun {
    int y;   ///< row, pixels from the top
    int x0;  ///< first pixel covered
    int x1;  ///< one past the last
};

}  // namespace Engine
