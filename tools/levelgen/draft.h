#pragma once
// A level as an archetype lays it out, before baking: the scene, its solution, which pieces
// must end in place, and the plays that ought to fail.

#include <string>
#include <vector>

#include "core/level/level_data.h"

namespace Zorvik::Brikolt::LevelGen {

/// A play: the pieces tapped in order, one move each.
using Play = std::vector<int>;

/// Where a module means a piece to come to rest: its centre inside this box. A resting pose
/// elsewhere (a ball stuck on a ramp too flat to roll) is a design gone wrong, not a target.
struct Expectation {
    int propIndex = 0;
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
};

struct Draft {
    /// Everything but the targets and totalMoves, which baking fills in.
    Zorvik::Brikolt::LevelData level;
    std::string archetype;
    /// The modules it is made of, for the summary ("tube4 / clear+shelf").
    std::string makeup;
    /// The propIndex of each piece whose resting pose becomes a target.
    std::vector<int> targets;
    /// Pieces whose angle does not matter (round ones).
    std::vector<int> round;
    /// Where the target pieces ought to end.
    std::vector<Expectation> expectations;
    /// Round target pieces that may also rest at their pose mirrored about x = `mirrorX`.
    struct Alternate {
        int propIndex = 0;
        float mirrorX = 0;
    };
    std::vector<Alternate> alternates;
    /// Mistakes a player would make here; baking reverses and swaps the solution besides.
    std::vector<Play> wrongPlays;
    /// A teaching level may be solved in any order.
    bool teaching = false;
    /// Set when the layout itself went wrong (a piece above its strip); the draft is dropped.
    std::string problem;
};

/// The solution as a play (every step's pieces in order).
[[nodiscard]] Play SolutionPlay(const Zorvik::Brikolt::LevelData& level);
/// Sets the level's solution to one single-piece step per tap of `play`.
void SetSolution(Zorvik::Brikolt::LevelData& level, const Play& play);

}  // namespace Zorvik::Brikolt::LevelGen
