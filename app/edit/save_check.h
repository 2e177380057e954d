#pragma once
// What a save must pass: the level in the text about to be written, proven by the game itself
// (the prover plays it many ways), in a child process so the proof's game leaves the editor's
// state alone.

#include <filesystem>
#include <string>
#include <vector>

#include "core/level/level_data.h"

namespace Zorvik::Brikolt::App {

/// Proves `text` (the level `level` was parsed from) as level `number`, playing it from a copy
/// in `scratch`. The prover's problems, one a line; empty when the level is proven.
[[nodiscard]] std::vector<std::string> ProveBeforeSave(const std::string& text, const Zorvik::Brikolt::LevelData& level,
                                                       int number, const std::filesystem::path& scratch);

}  // namespace Zorvik::Brikolt::App
