#pragma once
// The 80 levels in play order: which archetype each is, how big, how hard, and its seed.

#include <cstdint>
#include <vector>

#include "tools/levelgen/archetype.h"

namespace Zorvik::Brikolt::LevelGen {

struct LevelPlan {
    int number = 0;
    Recipe recipe;
    /// Fixed per level, so a level bakes the same every run; re-rolls count up from it.
    std::uint64_t seed = 0;
};

/// Every level's plan, level 1 first.
[[nodiscard]] const std::vector<LevelPlan>& Curriculum();

}  // namespace Zorvik::Brikolt::LevelGen
