#pragma once
// One scripted action of a headless level run, for tests that play real levels.

#include "app/level_run/taps_file.h"

namespace Zorvik::Brikolt::Testing {

/// `kind` at `seconds` after the level's start; TapPiece taps the piece with that propIndex.
inline App::TapAction Action(double seconds, App::TapAction::Kind kind, int piece = 0) {
    App::TapAction tap;
    tap.seconds = seconds;
    tap.kind = kind;
    tap.propIndex = piece;
    return tap;
}

}  // namespace Zorvik::Brikolt::Testing
