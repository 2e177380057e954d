#pragma once
// `brikolt validate`: checks level files the way the game loads them.

#include <filesystem>
#include <iosfwd>
#include <vector>

#include "core/level/level_loader.h"

namespace Zorvik::Brikolt {

/// Checks every file of `files`, or when it is empty every levels/Level-<N>.json of the assets
/// folder in number order (and that the numbers run from 1 without gaps). Prints one line per
/// problem to `err` and a summary line to `out`. Returns 1 if there was any problem, else 0.
int ValidateLevels(const std::vector<std::filesystem::path>& files, const LevelContext& context, std::ostream& out,
                   std::ostream& err);

}  // namespace Zorvik::Brikolt
