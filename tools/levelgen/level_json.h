#pragma once
// Writing a level back out as a level file (levels/README.md), keys in the schema's order and
// only where they differ from the default, so the files stay short enough to read.

#include <string>

#include <nlohmann/json.hpp>

#include "core/level/level_data.h"

namespace Zorvik::Brikolt::LevelGen {

/// The level as file JSON; numbers rounded to what a file needs (1e-4 units, 0.01°).
[[nodiscard]] nlohmann::ordered_json LevelToJson(const Zorvik::Brikolt::LevelData& level);

}  // namespace Zorvik::Brikolt::LevelGen
