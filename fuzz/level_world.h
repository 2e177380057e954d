#pragma once
// A level built by the game's own level builder into a fresh engine world: used by the fuzz
// target and the level tests to prove accepted shapes never trip Box2D or the engine.

#include <string>

#include "core/level/level_data.h"
#include "core/level/level_loader.h"

namespace Zorvik::Brikolt {

/// Builds `level` as the game does, steps it, wakes every piece, steps again. Aborts if any
/// accepted shape is one the engine or Box2D (its assertions on) refuses.
void BuildAndStepLevel(const LevelData& level);

/// The layer and material names the game's own settings define; a broken settings file stops
/// the run at once.
[[nodiscard]] const LevelContext& GameLevelContext();

/// Aborts unless `error`, the loader's refusal of `file`, is one line naming the file and a
/// JSON path.
void RequireOneLineRefusal(const std::string& error, std::string_view file);

}  // namespace Zorvik::Brikolt
