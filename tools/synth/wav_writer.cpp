/*
 * Builds a WAV file in memory byte by byte, and writes finished bytes to disk. EncodeWav lays down
 * the header through the Put helpers, then the samples. WriteBytes knows nothing of the format, so
 * the Ogg writer uses it too; it fills a temporary file, renames it at the end and tries to remove
 * it on failure.
 */
#include "tools/synth/wav_writer.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <system_error>

namespace Zorvik::Brikolt::Synth {
namespace {

constexpr std::uint16_t kChannels = 1;
constexpr std::uint16_t kBitsPerSample = 16;
constexpr std::uint16_t kBlockAlign = kChannels * kBitsPerSample / 8;

// Low byte first, as WAV requires, whatever the machine's own order: 44100 (0xAC44) becomes 44 AC
// 00 00.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void PutTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

std::vector<std::uint8_t> EncodeWav(const SampleBuffer& buffer) {
    const auto dataBytes = static_cast<std::uint32_t>(buffer.samples.size() * kBlockAlign);
    std::vector<std::uint8_t> out;
    out.reserve(kWavHeaderBytes + dataBytes);
    PutTag(out, "RIFF");
    // Counts what follows this field: the 44-byte header less its first 8 bytes, plus the samples.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, kChannels);
    Put32(out, kSampleRate);
    Put32(out, kSampleRate * kBlockAlign);
    Put16(out, kBlockAlign);
    Put16(out, kBitsPerSample);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (float s : buffer.samples) {
        const float clamped = std::clamp(s, -1.0f, 1.0f);
        // Scaling by 32767 keeps both ends in range: 1 gives 32767 and -1 gives -32767.
        const auto value = static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
        Put16(out, static_cast<std::uint16_t>(value));
    }
    return out;
}

bool WriteWav(const std::filesystem::path& file, const SampleBuffer& buffer, std::string& error) {
    return WriteBytes(file, EncodeWav(buffer), error);
}

bool WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes, std::string& error) {
    std::filesystem::path temporary = file;
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing before the check lets a failed final flush show in the stream's state, as a
        // failed open does.
        out.close();
        if (!out) {
            error = file.string() + ": cannot write";
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        // The message is read first, since the removal below overwrites `ec`.
        error = file.string() + ": " + ec.message();
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace Zorvik::Brikolt::Synth
