#pragma once
// Owning handles of SDL and SDL_ttf objects; used inside engine/ui only.

#include <memory>

#include <SDL.h>
#include <SDL_ttf.h>

namespace Engine::detail {

struct SdlDeleter {
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};

using TexturePtr = std::unique_ptr<SDL_Texture, SdlDeleter>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SdlDeleter>;
using FontPtr = std::unique_ptr<TTF_Font, SdlDeleter>;

/// SDL_ttf stays initialised while one of these lives (TTF_Init counts its callers).
class TtfSession {
public:
    TtfSession() : m_ok(TTF_Init() == 0) {}
    ~TtfSession() {
        if (m_ok) TTF_Quit();
    }
    TtfSession(const TtfSession&) = delete;
    TtfSession& operator=(const TtfSession&) = delete;
    [[nodiscard]] bool Ok() const { return m_ok; }

private:
    bool m_ok;
};

}  // namespace Engine::detail
