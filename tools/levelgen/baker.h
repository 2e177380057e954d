#pragma once
// Baking: the solution is played on the real game, the resting poses of the target pieces
// become the targets, and the finished level is checked the way a player would try it.

#include <optional>
#include <string>

#include "core/level/level_data.h"
#include "tools/levelgen/draft.h"
#include "tools/levelgen/level_player.h"

namespace Zorvik::Brikolt::LevelGen {

struct BakeReport {
    bool laidOut = false;     ///< Pieces in view, big enough, solution names real pieces.
    bool solved = false;      ///< The baked level's own solution completes with every move counted.
    bool settled = false;     ///< The targets were at rest when the check came.
    bool robust = false;      ///< Tapping early, late, faster or slower still completes.
    bool nonTrivial = false;  ///< Some natural wrong play does not complete (or the level teaches).
    int wrongTried = 0;
    int wrongFailed = 0;
    std::string problem;  ///< Why the draft was refused, when it was.
    /// The level as far as baking got, targets or not (for a sketch of what went wrong).
    std::optional<Zorvik::Brikolt::LevelData> tried;

    [[nodiscard]] bool Passed() const { return laidOut && solved && settled && robust && nonTrivial; }
};

/// Bakes `draft` as level `number`; the level when every check passed, else none (and why in
/// `report.problem`).
[[nodiscard]] std::optional<Zorvik::Brikolt::LevelData> Bake(const Draft& draft, int number, LevelPlayer& player,
                                                             BakeReport& report);

/// The level as its file will read back: written out and parsed again, so that what is checked
/// is exactly what ships.
[[nodiscard]] std::optional<Zorvik::Brikolt::LevelData> RoundTrip(const Zorvik::Brikolt::LevelData& level,
                                                                  const Zorvik::Brikolt::LevelContext& context,
                                                                  std::string& error);

}  // namespace Zorvik::Brikolt::LevelGen
