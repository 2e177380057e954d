#pragma once
// Owning handles of SDL_ttf objects, beside the engine's SDL handles; used inside engine/ui only.

#include <memory>

#include <SDL_ttf.h>

#include "engine/render/sdl_handles.h"

namespace Engine::detail {

struct TtfDeleter {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};

using TexturePtr = SdlTextureHandle;
using SurfacePtr = SdlSurfaceHandle;
using FontPtr = std::unique_ptr<TTF_Font, TtfDeleter>;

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
