/*
 * Picks the sound folder: a non-empty environment override first, otherwise the one shipped with
 * the program.
 */
#include "engine/audio/audio_dir.h"

#include <cstdlib>

#include "engine/install_dir.h"

namespace Engine {

std::filesystem::path AudioDir() {
    const char* overridden = std::getenv(ENGINE_ENV_PREFIX "_AUDIO_DIR");
    if (overridden && *overridden) return overridden;
    return ProgramShippedDirs().audio;
}

}  // namespace Engine
