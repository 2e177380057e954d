#include "engine/audio/audio_dir.h"

#include <cstdlib>

#ifndef BRIKOLT_AUDIO_DIR
#error "BRIKOLT_AUDIO_DIR names the folder the build writes the sounds to"
#endif

namespace Engine {

std::filesystem::path AudioDir() {
    const char* overridden = std::getenv("BRIKOLT_AUDIO_DIR");
    if (overridden && *overridden) return overridden;
    return BRIKOLT_AUDIO_DIR;
}

}  // namespace Engine
