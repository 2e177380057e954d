#pragma once
// 16-bit PCM WAV files, mono, at kSampleRate.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/synth/sample_buffer.h"

namespace Zorvik::Brikolt::Synth {

/// Bytes of the canonical 44-byte header that comes before the samples.
inline constexpr std::size_t kWavHeaderBytes = 44;

/// The whole file: header, then each sample clamped to [-1, 1] and rounded to 16 bits.
[[nodiscard]] std::vector<std::uint8_t> EncodeWav(const SampleBuffer& buffer);

/// Writes `bytes` as `file` through a temporary beside it, so a reader never sees half of one.
/// False, with `error` set to one line naming the file, when it cannot be written.
bool WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes, std::string& error);

/// WriteBytes of EncodeWav.
bool WriteWav(const std::filesystem::path& file, const SampleBuffer& buffer, std::string& error);

}  // namespace Zorvik::Brikolt::Synth
