#pragma once
// A picture of a level for the person designing it: side-by-side panels of the scene at a few
// moments, the targets as pale ghosts. Not the game's renderer; just enough to see a layout.

#include <filesystem>
#include <string>
#include <vector>

#include "app/level_run/level_run.h"
#include "core/level/level_data.h"

namespace Zorvik::Brikolt::LevelGen {

/// One panel: the pieces where these poses put them (a piece without a pose where it starts).
struct SketchPanel {
    std::vector<App::PiecePose> poses;
};

/// Writes a PNG of `panels` side by side; false with `error` when it could not be written.
[[nodiscard]] bool WriteSketch(const Zorvik::Brikolt::LevelData& level, const std::vector<SketchPanel>& panels,
                               const std::filesystem::path& file, std::string& error);

}  // namespace Zorvik::Brikolt::LevelGen
