#pragma once
// The ideas a level asks a player to use, read from what its file holds (a belt, a latch, a
// piece that must stay asleep ...), so a level can never claim an idea it does not show.

#include <optional>
#include <string>
#include <vector>

#include "app/level_run/world_look.h"
#include "core/level/level_data.h"

namespace Zorvik::Brikolt::App {

/// Every idea name, in the order they are listed (levels/README.md says what each means).
[[nodiscard]] const std::vector<std::string>& IdeaNames();

/// The level's ideas, in IdeaNames() order. `winningShare` is the share of its tap orders that
/// win, when known: a level where order matters (at most a third of the orders win) has "order".
[[nodiscard]] std::vector<std::string> IdeasOf(const Zorvik::Brikolt::LevelData& level,
                                               std::optional<double> winningShare = std::nullopt);

}  // namespace Zorvik::Brikolt::App
