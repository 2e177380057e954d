#pragma once
// `brikolt prove`: the game proves its own levels and prints one line per level and a summary.

#include <filesystem>
#include <iosfwd>
#include <optional>

namespace Zorvik::Brikolt::App {

struct ProveOptions {
    std::optional<int> level;  ///< Just this level; all of them otherwise.
    int jobs = 0;              ///< Worker processes; 0: one per core.
    /// Where curve.csv and curve.svg go, when set.
    std::optional<std::filesystem::path> report;
    /// Count every level's orders in full and write levels/deep-counts.tsv.
    bool deep = false;
    /// Fail what levels/prove-pending.txt would excuse as a warning.
    bool strict = false;
};

/// 0 when every level is proven, 1 when any is not (or the settings are bad).
int RunProve(const ProveOptions& options, std::ostream& out, std::ostream& err);

}  // namespace Zorvik::Brikolt::App
