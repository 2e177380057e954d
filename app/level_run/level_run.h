#pragma once
// One level played from boot with no window, on the virtual clock: the game exactly as it
// boots, the taps applied through the real pointer path, and what came of it.

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/level_run/taps_file.h"
#include "engine/math.h"
#include "engine/runtime.h"

namespace Zorvik::Brikolt::App {

struct LevelRunOptions {
    /// Registers the game's scenes on the run's runtime, the boot scene first; required. The
    /// program supplies them, so the runner does not depend on how the game is put together.
    std::function<void(Engine::Runtime&)> scenes;
    /// Exactly this many frames when above 0; else until a result (and a second after it).
    int frames = 0;
    /// Where taps came from, for messages.
    std::string source = "taps";
    /// Every game event as a JSON line goes here when set.
    std::ostream* events = nullptr;
    /// Where each press landed, in view pixels, when set (a tap-piece resolved to its piece's place).
    std::vector<Engine::Vec2>* pressPoints = nullptr;
    /// Presses the hint button whenever the game is idle (no hint playing, the pieces at rest)
    /// and the button can start a hint from the stored power, once every action has been played.
    bool hints = false;
    /// Runs after the last frame, while the scene still exists (a screenshot is taken here).
    std::function<void()> atEnd;
};

struct PiecePose {
    int propIndex = 0;
    Engine::Vec3 position;
    Engine::Quat rotation;
};

struct LevelRunResult {
    std::string outcome = "running";  ///< "complete", "fail" or "running"
    int moves = 0;
    int frames = 0;
    /// Presses of the hint button that started a hint.
    int hints = 0;
    /// Every piece of the level when the first result came (or at the end without one).
    std::vector<PiecePose> poses;
};

/// Boots the game and plays the level that stored progress names. Messages (a tap on a piece
/// that is not there) go to `err`.
[[nodiscard]] LevelRunResult RunLevel(const LevelRunOptions& options, const std::vector<TapAction>& actions,
                                      std::ostream& err);

}  // namespace Zorvik::Brikolt::App
