#pragma once
// Proves one level by playing it, many times over, on the virtual clock: its solution wins
// with exactly its budget, at natural tapping speeds, a frame or two early or late and on
// every attempt's random draw; its tap orders are counted; and everything sits where a player
// can see and reach it. What needs the other levels (copies, the curve, which level brings
// in an idea) is judged by level_set_rules.h from these proofs.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/level_run/play_area.h"
#include "app/level_run/taps_file.h"
#include "core/level/level_data.h"

namespace Zorvik::Brikolt::App {

/// How many orders of the solution's taps were tried and how many of them won.
struct OrderCount {
    int won = 0;
    int tried = 0;
    bool sampled = false;  ///< seeded random orders rather than every distinct one
    friend bool operator==(const OrderCount&, const OrderCount&) = default;
};

/// What `brikolt prove --deep` found for one level file and committed beside the levels.
struct CommittedProof {
    OrderCount orders;
    int knifeEdges = 0;  ///< orders (the solution among them) that flip a frame or two off
    friend bool operator==(const CommittedProof&, const CommittedProof&) = default;
};

struct ProveSettings {
    PlayArea playArea;
    /// The data folder every run of this process plays in (stored progress is set before each).
    std::filesystem::path dataDir;
    /// Count orders in full whatever it costs (`brikolt prove --deep`).
    bool deep = false;
    /// What a deep run committed for this very level file; a quick run then only samples a
    /// few orders of a heavy level to see that the committed count still holds.
    std::optional<CommittedProof> committed;
    /// A quick run of the shipped levels: a level without committed results fails. Without
    /// it (the editor, the generator, tests) such a level is proven in full instead.
    bool requireCommitted = false;
};

struct LevelProof {
    int level = 0;
    std::vector<std::string> problems;  ///< Empty: proven.
    OrderCount orders;
    bool ordersCommitted = false;  ///< `orders` is the committed full count, checked by a sample
    int taps = 0;                  ///< taps of the solution
    int knifeEdges = 0;            ///< orders found to flip a frame or two off
    /// The shortest pause between solution steps that still wins, of those tried (seconds).
    std::optional<double> fastestSpacing;
    bool topToBottomWins = false;    ///< every piece tapped once, highest first, wins
    bool tutorialCoversAll = false;  ///< the tutorial hand shows every solution tap
    int runs = 0;
};

/// Solutions with at most this many taps have every distinct order tried; longer ones this
/// many seeded random orders.
inline constexpr int kMostTapsCountedExactly = 7;
inline constexpr int kSampledOrders = 2000;
/// A quick run counts in full only levels with at most this many orders; heavier ones need
/// committed counts from `brikolt prove --deep`.
inline constexpr int kQuickOrders = 720;
/// Orders a quick run samples to see that a committed count still holds.
inline constexpr int kDriftSamples = 120;
/// Attempts (random draws) a level with random weights is won on.
inline constexpr int kAttemptsProven = 20;
/// Wrong orders, besides the solution, replayed with single taps moved a frame or two.
inline constexpr int kKnifeEdgeOrders = 3;
/// As many for `--deep`.
inline constexpr int kDeepKnifeEdgeOrders = 24;

/// The number the editor proves a file of another name as (any level past the first lessons).
inline constexpr int kFirstOrderedLevel = 5;

inline constexpr double kFrameSeconds = 1.0 / 60.0;

/// The first tap (1-based) that, moved by one or two frames either way, changes whether the
/// taps win (`wins` is whether they do as they stand); 0 when none does.
[[nodiscard]] std::size_t KnifeEdgeTap(const std::vector<TapAction>& taps, bool wins,
                                       const std::function<bool(const std::vector<TapAction>&)>& play);

/// The level's number of distinct tap orders (capped at a billion).
[[nodiscard]] long long DistinctOrders(const Zorvik::Brikolt::LevelData& level);

/// −log2 of the share of tap orders that win (a sample with no winner counts as one).
[[nodiscard]] double BlindGuessBits(const OrderCount& orders);

[[nodiscard]] LevelProof ProveLevel(int number, const Zorvik::Brikolt::LevelData& level, const ProveSettings& settings);

/// A piece must be at least this big on screen in its smallest dimension: a fingertip.
inline constexpr double kLeastPiecePixels = 44;

/// Refuses a level whose pieces are drawn smaller than a fingertip, as "small piece: ...".
void CheckPieceSizes(const Zorvik::Brikolt::LevelData& level, std::vector<std::string>& problems);

/// The static checks alone (play area, overlaps, pieces starting on their targets).
void CheckPlacement(const Zorvik::Brikolt::LevelData& level, const PlayArea& area, std::vector<std::string>& problems);

}  // namespace Zorvik::Brikolt::App
