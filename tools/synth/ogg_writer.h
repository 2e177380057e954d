#pragma once
// Ogg Vorbis files, mono, at kSampleRate: the game's sounds at a tenth of their WAV size.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/synth/sample_buffer.h"

namespace Zorvik::Brikolt::Synth {

/// The whole file at Vorbis quality `quality` (-0.1 smallest .. 1 best); its last page's
/// granule position is the buffer's exact length in frames. Empty when the encoder refuses
/// the quality.
[[nodiscard]] std::vector<std::uint8_t> EncodeOgg(const SampleBuffer& buffer, float quality);

/// Writes the file through a temporary beside it. False, with `error` set to one line naming
/// the file, when it cannot be encoded or written.
bool WriteOgg(const std::filesystem::path& file, const SampleBuffer& buffer, float quality, std::string& error);

}  // namespace Zorvik::Brikolt::Synth
