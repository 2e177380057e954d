#include "engine/audio/audio_dir.h"

#include <cstdlib>

#include "engine/install_dir.h"

#ifndef BRIKOLT_AUDIO_DIR
#error "BRIKOLT_AUDIO_DIR names the folder the build writes the sounds to"
#endif

namespace Engine {

std::filesystem::path AudioDir() {
    const char* overridden = std::getenv(ENGINE_ENV_PREFIX "_AUDIO_DIR");
    if (overridden && *overridden) return overridden;
    if (auto installed = InstalledDataDir()) return *installed / "audio";
    return BRIKOLT_AUDIO_DIR;
}

}  // namespace Engine
