#pragma once
// Where the game's sound files are found.

#include <filesystem>

namespace Engine {

/// $BRIKOLT_AUDIO_DIR when set and not empty, else the installed copy's audio/ beside the
/// program, else, run from its build folder, the folder the build synthesised the sounds into.
[[nodiscard]] std::filesystem::path AudioDir();

}  // namespace Engine
