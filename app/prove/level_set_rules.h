#pragma once
// What is judged across the whole level set: near copies (mirrored left-right too), which
// level brings in each idea, levels that need no thought, and the curve of blind-guess bits.

#include <map>
#include <string>
#include <vector>

#include "app/prove/layout_distance.h"
#include "app/prove/level_prover.h"

namespace Zorvik::Brikolt::App {

/// One level as the set judges it.
struct LevelSummary {
    int level = 0;
    LevelProof proof;
    std::vector<std::string> ideas;
    double bits = 0;
    int nearestLevel = 0;
    double nearestDistance = 0;
    bool nearestMirrored = false;
    bool introduction = false;  ///< the first level with one of its ideas
};

/// Levels after world 2 need at least this many bits unless they bring in an idea.
inline constexpr double kLeastBitsAfterWorld2 = 3.0;

/// The layout turned left for right.
[[nodiscard]] std::vector<LayoutItem> Mirrored(std::vector<LayoutItem> layout);

/// The lesser of the two layouts' distance and their distance with `b` mirrored.
[[nodiscard]] double MirroredDistance(const std::vector<LayoutItem>& a, const std::vector<LayoutItem>& b,
                                      bool* mirrored = nullptr);

/// Each idea's introduction: the lowest-numbered level that has it.
[[nodiscard]] std::map<std::string, int> Introductions(const std::vector<LevelSummary>& levels);

/// Why a level needs no thought (empty: it needs some).
[[nodiscard]] std::vector<std::string> NoThoughtReasons(const LevelProof& proof);

/// The median bits of each world that has levels here, world 1 first.
[[nodiscard]] std::map<int, double> WorldMedians(const std::vector<LevelSummary>& levels);

/// Marks each level that brings in an idea (`first`, from Introductions over every level) and
/// adds the set's problems to each level's proof: near copies, no thought outside an
/// introduction and, when `wholeSet` (every level is here), the curve.
void JudgeLevelSet(std::vector<LevelSummary>& levels, const std::map<std::string, int>& first, bool wholeSet);

}  // namespace Zorvik::Brikolt::App
