#pragma once
// The samples of a clip converted for the open device (an SDL_mixer chunk), owned by the clip.
// Inside the audio layer only.

#include <SDL_mixer.h>

#include <cstdint>

namespace Engine {

class AudioClip;

namespace detail {

class ClipChunk {
public:
    ClipChunk(Mix_Chunk* chunk, std::uint64_t session) : m_chunk(chunk), m_session(session) {}
    ~ClipChunk() { Mix_FreeChunk(m_chunk); }
    ClipChunk(const ClipChunk&) = delete;
    ClipChunk& operator=(const ClipChunk&) = delete;

    /// The clip's chunk for the device opened as `session`, made (or remade, after the device
    /// was reopened) when needed; nullptr when the device cannot take the file.
    static Mix_Chunk* For(const AudioClip& clip, std::uint64_t session);

private:
    Mix_Chunk* m_chunk;
    std::uint64_t m_session;
};

}  // namespace detail
}  // namespace Engine
