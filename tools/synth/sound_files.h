#pragma once
// Every sound file the game ships, as the synthesiser makes them.

#include <span>

#include "tools/synth/sample_buffer.h"

namespace Zorvik::Brikolt::Synth {

struct SoundFile {
    const char* fileName;  ///< e.g. "drop.ogg"
    double seconds;        ///< exact length
    bool loops;            ///< played as a seamless loop
    float quality;         ///< Vorbis quality it is written at
    SampleBuffer (*make)();
};

/// The seven files, in a fixed order.
[[nodiscard]] std::span<const SoundFile> SoundFiles();

}  // namespace Zorvik::Brikolt::Synth
