#pragma once
// The ideas a level asks a player to use, read from what its file holds (a belt, a latch, a
// piece that must stay asleep ...), so a level can never claim an idea it does not show.

#include <optional>
#include <string>
#include <vector>

#include "core/level/level_data.h"

namespace Zorvik::Brikolt::App {

/// Every idea name, in the order they are listed (levels/README.md says what each means).
[[nodiscard]] const std::vector<std::string>& IdeaNames();

/// The level's ideas, in IdeaNames() order. `winningShare` is the share of its tap orders that
/// win, when known: a level where order matters (at most a third of the orders win) has "order".
[[nodiscard]] std::vector<std::string> IdeasOf(const Zorvik::Brikolt::LevelData& level,
                                               std::optional<double> winningShare = std::nullopt);

/// The world a level belongs to: levels 1-10 are world 1, 11-20 world 2, and so on.
[[nodiscard]] constexpr int WorldOf(int level) { return (level - 1) / 10 + 1; }

}  // namespace Zorvik::Brikolt::App
