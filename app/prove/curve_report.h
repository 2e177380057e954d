#pragma once
// The designer's view of the level curve: curve.csv (one row a level) and curve.svg (bits per
// level, coloured by world, with each world's median).

#include <filesystem>
#include <string>
#include <vector>

#include "app/prove/level_set_rules.h"

namespace Zorvik::Brikolt::App {

inline constexpr const char* kCurveHeader =
    "level,world,ideas,taps,winning_orders,orders,bits,fastest_spacing,nearest_level,nearest_distance";

/// The CSV text, header first, one row a level in the order given.
[[nodiscard]] std::string CurveCsv(const std::vector<LevelSummary>& levels);

/// The SVG chart.
[[nodiscard]] std::string CurveSvg(const std::vector<LevelSummary>& levels);

/// Writes both into `dir` (made when missing); false with `error` naming what failed.
[[nodiscard]] bool WriteCurveReport(const std::filesystem::path& dir, const std::vector<LevelSummary>& levels,
                                    std::string& error);

}  // namespace Zorvik::Brikolt::App
