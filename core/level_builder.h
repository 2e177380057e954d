#pragma once
// Turns a loaded level file into a template: the level's root (LevelManager, TargetShape), its
// pieces, static parts, fail zones and target markers.

#include <memory>

#include "engine/template.h"

namespace Zorvik::Brikolt {

struct LevelData;

/// A template that builds a fresh copy of `level` each time it is instantiated.
[[nodiscard]] Engine::Template BuildLevelTemplate(std::shared_ptr<const LevelData> level);

}  // namespace Zorvik::Brikolt
