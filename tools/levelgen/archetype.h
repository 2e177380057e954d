#pragma once
// An archetype lays out one kind of puzzle from a few parameters and a seed.

#include <string>

#include "tools/levelgen/draft.h"
#include "tools/levelgen/rng.h"

namespace Zorvik::Brikolt::LevelGen {

/// What a level asks of its archetype.
struct Recipe {
    std::string archetype;
    /// How many pieces to tap, roughly; each archetype reads it its own way.
    int size = 1;
    /// 0 for a first meeting with the idea, up to 1 for the hardest variant.
    float difficulty = 0;
    /// The level's number: which ideas it may use (ideas.h).
    int level = 1;
};

/// Lays out a draft of `recipe`, its choices drawn from `rng`.
using Designer = Draft (*)(const Recipe& recipe, Rng& rng);

/// The designer of this archetype name, or nullptr.
[[nodiscard]] Designer FindDesigner(const std::string& archetype);

}  // namespace Zorvik::Brikolt::LevelGen
