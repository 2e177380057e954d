#pragma once
// Proves one level by playing it, many times over, on the virtual clock: its solution wins
// with exactly its budget and at natural tapping speeds, nothing short of it wins, few orders
// of its taps win, and everything sits where a player can see and reach it.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/level_run/play_area.h"
#include "core/level/level_data.h"

namespace Zorvik::Brikolt::App {

struct ProveSettings {
    PlayArea playArea;
    /// The data folder every run of this process plays in (stored progress is set before each).
    std::filesystem::path dataDir;
    /// Orders tried when a solution has more taps than can be tried exhaustively.
    int sampledOrders = 120;
};

struct LevelProof {
    int level = 0;
    std::vector<std::string> problems;  ///< Empty: proven.
    int ordersTried = 0;
    int ordersWon = 0;
    bool ordersSampled = false;
    /// The shortest pause between solution steps that still wins, of those tried (seconds).
    std::optional<double> fastestSpacing;
    int runs = 0;
};

/// Level files from level 5 on may let at most this share of their tap orders win.
inline constexpr double kMostWinningOrders = 0.5;
inline constexpr int kFirstOrderedLevel = 5;
/// Solutions with more taps than this have their orders sampled rather than all tried.
inline constexpr int kMostTapsTriedExhaustively = 6;

[[nodiscard]] LevelProof ProveLevel(int number, const Zorvik::Brikolt::LevelData& level, const ProveSettings& settings);

/// The static checks alone (play area, overlaps, pieces starting on their targets).
void CheckPlacement(const Zorvik::Brikolt::LevelData& level, const PlayArea& area, std::vector<std::string>& problems);

}  // namespace Zorvik::Brikolt::App
