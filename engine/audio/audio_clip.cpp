#include "engine/audio/audio_clip.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/audio/clip_chunk.h"
#include "engine/fd.h"

namespace Engine {
namespace {

// Far above the longest sound we make (the music is a few megabytes); anything bigger is not ours.
constexpr std::uintmax_t kMaxFileBytes = 64u * 1024u * 1024u;

// WAVE format tags whose frames are whole blocks of plain samples.
constexpr std::uint16_t kPcm = 0x0001;
constexpr std::uint16_t kFloat = 0x0003;
constexpr std::uint16_t kALaw = 0x0006;
constexpr std::uint16_t kMuLaw = 0x0007;
constexpr std::uint16_t kExtensible = 0xFFFE;

std::uint32_t Le(const std::uint8_t* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

struct WavHeader {
    std::uint16_t format = 0;
    int channels = 0;
    int frequency = 0;
    int blockBytes = 0;
    std::uint64_t dataBytes = 0;
};

// A file's first bytes, read with one call: a WAV header sits there unless odd chunks come
// first, and a read past them goes to the file.
class HeaderBytes {
public:
    explicit HeaderBytes(int fd) : m_fd(fd) {
        const ssize_t got = pread(fd, m_head.data(), m_head.size(), 0);
        m_headBytes = got > 0 ? static_cast<std::size_t>(got) : 0;
    }

    // `size` bytes from `offset`; false when the file ends before them.
    bool Read(std::uint64_t offset, std::uint8_t* out, std::size_t size) const {
        if (offset + size <= m_headBytes) {
            std::memcpy(out, m_head.data() + offset, size);
            return true;
        }
        return pread(m_fd, out, size, static_cast<off_t>(offset)) == static_cast<ssize_t>(size);
    }

private:
    int m_fd;
    std::array<std::uint8_t, 1024> m_head{};
    std::size_t m_headBytes = 0;
};

// Walks the RIFF chunks as far as "fmt " and "data", reading only their headers; the samples
// stay on disk. The reason is set when the file is not a WAV file.
std::optional<WavHeader> ReadHeader(const HeaderBytes& in, std::uintmax_t fileBytes, std::string& reason) {
    std::array<std::uint8_t, 12> riff{};
    if (!in.Read(0, riff.data(), riff.size()) ||
        std::string_view(reinterpret_cast<const char*>(riff.data()), 4) != "RIFF" ||
        std::string_view(reinterpret_cast<const char*>(riff.data()) + 8, 4) != "WAVE") {
        reason = "no RIFF WAVE header";
        return std::nullopt;
    }
    WavHeader header;
    bool haveFormat = false;
    bool haveData = false;
    std::uint64_t at = riff.size();
    while (!(haveFormat && haveData)) {
        std::array<std::uint8_t, 8> chunk{};
        if (!in.Read(at, chunk.data(), chunk.size())) break;
        at += chunk.size();
        const std::string_view id(reinterpret_cast<const char*>(chunk.data()), 4);
        const std::uint32_t size = Le(chunk.data() + 4, 4);
        if (id == "fmt ") {
            std::array<std::uint8_t, 26> fmt{};
            if (size < 16 || !in.Read(at, fmt.data(), std::min<std::uint32_t>(size, 26))) {
                reason = "a short fmt chunk";
                return std::nullopt;
            }
            header.format = static_cast<std::uint16_t>(Le(fmt.data(), 2));
            header.channels = static_cast<int>(Le(fmt.data() + 2, 2));
            header.frequency = static_cast<int>(Le(fmt.data() + 4, 4));
            header.blockBytes = static_cast<int>(Le(fmt.data() + 12, 2));
            // An extensible header names the real encoding in the first bytes of its GUID.
            if (header.format == kExtensible && size >= 26)
                header.format = static_cast<std::uint16_t>(Le(fmt.data() + 24, 2));
            haveFormat = true;
        } else if (id == "data") {
            // A file cut short plays what it holds.
            header.dataBytes = std::min<std::uint64_t>(size, fileBytes > at ? fileBytes - at : 0);
            haveData = true;
        }
        at += size + (size & 1u);
    }
    if (!haveFormat || !haveData) {
        reason = haveFormat ? "no data chunk" : "no fmt chunk";
        return std::nullopt;
    }
    if (header.format != kPcm && header.format != kFloat && header.format != kALaw && header.format != kMuLaw) {
        reason = "encoding " + std::to_string(header.format) + " is not plain samples";
        return std::nullopt;
    }
    if (header.channels <= 0 || header.frequency <= 0 || header.blockBytes <= 0) {
        reason = "no samples";
        return std::nullopt;
    }
    return header;
}

struct StreamFacts {
    int channels = 0;
    int frequency = 0;
    std::uint64_t frames = 0;
};

constexpr std::size_t kOggPageHeader = 27;    // before the segment table
constexpr std::size_t kOggLongestPage = 65307;  // header, 255 segments of 255 bytes

// An Ogg Vorbis stream's facts from its first page (the identification header) and its last
// (the granule position: frames decoded by the end), so nothing is decoded for them.
std::optional<StreamFacts> ReadOggFacts(const HeaderBytes& in, std::uintmax_t fileBytes, std::string& reason) {
    std::array<std::uint8_t, kOggPageHeader + 1> page{};
    std::array<std::uint8_t, 16> id{};
    if (!in.Read(0, page.data(), page.size()) || std::memcmp(page.data(), "OggS", 4) != 0) {
        reason = "no Ogg page";
        return std::nullopt;
    }
    const std::size_t firstPacket = kOggPageHeader + page[26];
    if (!in.Read(firstPacket, id.data(), id.size()) || id[0] != 1 || std::memcmp(id.data() + 1, "vorbis", 6) != 0) {
        reason = "no Vorbis identification header";
        return std::nullopt;
    }
    StreamFacts facts;
    facts.channels = id[11];
    facts.frequency = static_cast<int>(Le(id.data() + 12, 4));
    if (facts.channels <= 0 || facts.frequency <= 0) {
        reason = "no samples";
        return std::nullopt;
    }
    // The last page starts within the longest page's reach of the end.
    const std::uint64_t tailStart = fileBytes > kOggLongestPage ? fileBytes - kOggLongestPage : 0;
    std::vector<std::uint8_t> tail(static_cast<std::size_t>(fileBytes - tailStart));
    if (!in.Read(tailStart, tail.data(), tail.size())) {
        reason = "cannot read its last page";
        return std::nullopt;
    }
    for (std::size_t at = tail.size() >= kOggPageHeader ? tail.size() - kOggPageHeader + 1 : 0; at-- > 0;) {
        if (std::memcmp(tail.data() + at, "OggS", 4) != 0 || tail[at + 4] != 0) continue;
        std::uint64_t granule = 0;
        for (int i = 7; i >= 0; --i) granule = (granule << 8) | tail[at + 6 + static_cast<std::size_t>(i)];
        if (granule == ~std::uint64_t{0}) continue;  // a page on which no packet ends
        facts.frames = granule;
        return facts;
    }
    reason = "no last page";
    return std::nullopt;
}

// What Load needs of either kind of file: the reason names the kind it looked like.
std::optional<StreamFacts> ReadFacts(const HeaderBytes& in, std::uintmax_t fileBytes, std::string& error) {
    std::array<std::uint8_t, 4> magic{};
    std::string reason;
    if (in.Read(0, magic.data(), magic.size()) && std::memcmp(magic.data(), "OggS", 4) == 0) {
        std::optional<StreamFacts> facts = ReadOggFacts(in, fileBytes, reason);
        if (!facts) error = "not an Ogg Vorbis file (" + reason + ")";
        return facts;
    }
    const std::optional<WavHeader> header = ReadHeader(in, fileBytes, reason);
    if (!header) {
        error = std::memcmp(magic.data(), "RIFF", 4) == 0 ? "not a WAV file (" + reason + ")"
                                                          : "neither an Ogg Vorbis nor a WAV file";
        return std::nullopt;
    }
    return StreamFacts{header->channels, header->frequency,
                       header->dataBytes / static_cast<std::uint64_t>(header->blockBytes)};
}

}  // namespace

AudioClip::~AudioClip() = default;

std::shared_ptr<const AudioClip> AudioClip::Load(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) {
        error = file.string() + ": cannot read (" + ec.message() + ")";
        return nullptr;
    }
    if (size > kMaxFileBytes) {
        error = file.string() + ": too large for a sound (" + std::to_string(size) + " bytes)";
        return nullptr;
    }
    const Fd fd(open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) {
        error = file.string() + ": cannot read";
        return nullptr;
    }
    std::string reason;
    const std::optional<StreamFacts> facts = ReadFacts(HeaderBytes(fd.Get()), size, reason);
    if (!facts) {
        error = file.string() + ": " + reason;
        return nullptr;
    }

    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->m_name = file.stem().string();
    clip->m_file = file;
    clip->m_frequency = facts->frequency;
    clip->m_channels = facts->channels;
    clip->m_seconds = static_cast<double>(facts->frames) / facts->frequency;
    return clip;
}

namespace detail {

Mix_Chunk* ClipChunk::For(const AudioClip& clip, std::uint64_t session) {
    if (clip.m_chunk && clip.m_chunk->m_session == session) return clip.m_chunk->m_chunk;
    clip.m_chunk.reset();
    // Read here, on the first play on a device: a silent run never holds the samples.
    SDL_RWops* source = SDL_RWFromFile(clip.m_file.c_str(), "rb");
    Mix_Chunk* chunk = source ? Mix_LoadWAV_RW(source, 1) : nullptr;
    if (!chunk) return nullptr;
    clip.m_chunk = std::make_unique<ClipChunk>(chunk, session);
    return chunk;
}

}  // namespace detail
}  // namespace Engine
