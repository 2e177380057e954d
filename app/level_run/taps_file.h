#pragma once
// A taps file: one timed action a line, for headless play.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"

namespace Zorvik::Brikolt::App {

struct TapAction {
    enum class Kind { Tap, TapPiece, Undo, Hint, AdClose, AdFinish, Background, Foreground, Back };
    double seconds = 0;  ///< from the level's start
    Kind kind = Kind::Tap;
    Engine::Vec2 point;  ///< Tap: view pixels, y down
    int propIndex = 0;   ///< TapPiece
    int line = 0;        ///< where it came from
};

/// Parses a taps file's text; on the first bad line returns none and names the line and why.
[[nodiscard]] std::optional<std::vector<TapAction>> ParseTaps(const std::string& text, const std::string& fileName,
                                                              std::string& error);
[[nodiscard]] std::optional<std::vector<TapAction>> LoadTaps(const std::filesystem::path& file, std::string& error);

}  // namespace Zorvik::Brikolt::App
