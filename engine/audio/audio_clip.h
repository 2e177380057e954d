#pragma once
// A sound in an Ogg Vorbis (the game's own) or WAV file. Its length comes from the stream's
// headers, with or without an audio device; the samples are decoded, and made ready for the
// device, the first time it is played there, so a silent run never decodes them.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace Engine {

namespace detail {
class ClipChunk;
}

class AudioClip {
public:
    /// Reads a file's headers: an Ogg Vorbis file's first and last pages, a WAV file's header.
    /// None, with `error` set to one line naming the file and the reason, when it is missing,
    /// too large, or neither Ogg Vorbis nor a WAV file of plain samples (integer or float PCM,
    /// A-law, mu-law).
    [[nodiscard]] static std::shared_ptr<const AudioClip> Load(const std::filesystem::path& file, std::string& error);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    /// The file's name without its extension, e.g. "drop".
    [[nodiscard]] const std::string& Name() const { return m_name; }
    /// Length, seconds.
    [[nodiscard]] double Length() const { return m_seconds; }
    /// Sample frames per second of the file, Hz.
    [[nodiscard]] int Frequency() const { return m_frequency; }
    /// Channels of the file (1 mono, 2 stereo).
    [[nodiscard]] int Channels() const { return m_channels; }

private:
    friend class detail::ClipChunk;
    AudioClip() = default;

    std::string m_name;
    std::filesystem::path m_file;
    double m_seconds = 0.0;
    int m_frequency = 0;
    int m_channels = 0;
    mutable std::unique_ptr<detail::ClipChunk> m_chunk;  // the samples in the device's format
};

}  // namespace Engine
