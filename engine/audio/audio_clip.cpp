#include "engine/audio/audio_clip.h"

#include <SDL.h>

#include <fstream>

#include "engine/audio/clip_chunk.h"

namespace Engine {
namespace {

// Far above the longest sound we make (the music is a few megabytes); anything bigger is not ours.
constexpr std::uintmax_t kMaxFileBytes = 64u * 1024u * 1024u;

struct SdlFree {
    void operator()(Uint8* buffer) const { SDL_FreeWAV(buffer); }
};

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
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!in || in.gcount() != static_cast<std::streamsize>(bytes.size())) {
        error = file.string() + ": cannot read";
        return nullptr;
    }

    // SDL's reader needs no device: the length is known even when the game is silent.
    SDL_AudioSpec wav{};
    Uint8* decoded = nullptr;
    Uint32 decodedBytes = 0;
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!source || !SDL_LoadWAV_RW(source, 1, &wav, &decoded, &decodedBytes)) {
        error = file.string() + ": not a WAV file (" + SDL_GetError() + ")";
        return nullptr;
    }
    const std::unique_ptr<Uint8, SdlFree> owned(decoded);
    const int frameBytes = static_cast<int>(SDL_AUDIO_BITSIZE(wav.format) / 8) * wav.channels;
    if (frameBytes <= 0 || wav.freq <= 0) {
        error = file.string() + ": not a WAV file (no samples)";
        return nullptr;
    }

    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->m_name = file.stem().string();
    clip->m_frequency = wav.freq;
    clip->m_channels = wav.channels;
    clip->m_seconds = static_cast<double>(decodedBytes / static_cast<Uint32>(frameBytes)) / wav.freq;
    clip->m_file = std::move(bytes);
    return clip;
}

namespace detail {

Mix_Chunk* ClipChunk::For(const AudioClip& clip, std::uint64_t session) {
    if (clip.m_chunk && clip.m_chunk->m_session == session) return clip.m_chunk->m_chunk;
    clip.m_chunk.reset();
    SDL_RWops* source = SDL_RWFromConstMem(clip.m_file.data(), static_cast<int>(clip.m_file.size()));
    Mix_Chunk* chunk = source ? Mix_LoadWAV_RW(source, 1) : nullptr;
    if (!chunk) return nullptr;
    clip.m_chunk = std::make_unique<ClipChunk>(chunk, session);
    return chunk;
}

}  // namespace detail
}  // namespace Engine
