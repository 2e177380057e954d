#include "engine/ui/detail/text_textures.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ref.h"
#include "engine/ui/detail/font_finder.h"

namespace Engine::detail {
namespace {

constexpr const char* kFontFamily = "DejaVu Sans";

class SurfaceLock {
public:
    explicit SurfaceLock(SDL_Surface& surface) : m_surface(surface) { SDL_LockSurface(&surface); }
    ~SurfaceLock() { SDL_UnlockSurface(&m_surface); }
    SurfaceLock(const SurfaceLock&) = delete;
    SurfaceLock& operator=(const SurfaceLock&) = delete;

private:
    SDL_Surface& m_surface;
};

// The smallest rectangle holding every pixel with any opacity; empty for a blank string.
SDL_Rect InkBounds(SDL_Surface& surface) {
    const SurfaceLock lock(surface);
    int x0 = surface.w, y0 = surface.h, x1 = -1, y1 = -1;
    for (int y = 0; y < surface.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) + y * surface.pitch);
        for (int x = 0; x < surface.w; ++x) {
            if ((row[x] & surface.format->Amask) == 0) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    if (x1 < 0) return {0, 0, 0, 0};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

int WrappedAlign(HorizontalAlign align) {
    switch (align) {
    case HorizontalAlign::Left: return TTF_WRAPPED_ALIGN_LEFT;
    case HorizontalAlign::Right: return TTF_WRAPPED_ALIGN_RIGHT;
    case HorizontalAlign::Center: break;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}

}  // namespace

TextTextures::TextTextures(SDL_Renderer* renderer) : m_renderer(renderer) {
    if (!m_ttf.Ok()) Log::Write(std::string("UI text is off: SDL_ttf did not start: ") + TTF_GetError());
    m_fontFiles[0] = FindFontFile(kFontFamily);
    m_fontFiles[1] = FindFontFile(std::string(kFontFamily) + ":bold");
    if (m_fontFiles[0].empty()) Log::Write("UI text is off: fontconfig has no DejaVu Sans");
}

const TextTexture& TextTextures::Get(const Text& text, int pixelSize) {
    TextTexture& entry = m_entries[text.Id().serial];
    entry.owner = text.Id();
    if (entry.text != text.text || entry.pixelSize != pixelSize || entry.bold != text.bold ||
        entry.align != text.horizontalAlign) {
        entry.pixelSize = pixelSize;
        Render(text, entry);
    }
    return entry;
}

void TextTextures::ForgetDead() {
    std::erase_if(m_entries, [](const auto& item) { return ResolveComponent(item.second.owner) == nullptr; });
}

void TextTextures::Render(const Text& text, TextTexture& entry) {
    entry.text = text.text;
    entry.bold = text.bold;
    entry.align = text.horizontalAlign;
    entry.texture.reset();
    entry.width = entry.height = 0;
    entry.ink = {};
    TTF_Font* font = FontFor(entry.pixelSize, text.bold);
    if (!font || text.text.empty()) return;
    TTF_SetFontWrappedAlign(font, WrappedAlign(text.horizontalAlign));
    SurfacePtr lines(TTF_RenderUTF8_Blended_Wrapped(font, text.text.c_str(), SDL_Color{255, 255, 255, 255}, 0));
    ++m_renders;
    if (!lines) {
        Log::Write(std::string("Text not rendered: ") + TTF_GetError(), text.Object().Id());
        return;
    }
    // Only the inked part is kept: every frame blends each texture pixel, transparent or not.
    const SDL_Rect ink = InkBounds(*lines);
    if (ink.w == 0) return;
    SurfacePtr inked(SDL_CreateRGBSurfaceWithFormat(0, ink.w, ink.h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!inked) return;
    SDL_SetSurfaceBlendMode(lines.get(), SDL_BLENDMODE_NONE);
    SDL_BlitSurface(lines.get(), &ink, inked.get(), nullptr);
    entry.texture.reset(SDL_CreateTextureFromSurface(m_renderer, inked.get()));
    if (!entry.texture) return;
    SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
    entry.width = lines->w;
    entry.height = lines->h;
    entry.ink = ink;
}

TTF_Font* TextTextures::FontFor(int pixelSize, bool bold) {
    if (!HasFont()) return nullptr;
    const auto key = std::make_pair(pixelSize, bold);
    auto it = m_fonts.find(key);
    if (it != m_fonts.end()) return it->second.get();
    const bool ownBoldFile = bold && !m_fontFiles[1].empty();
    const std::string& file = ownBoldFile ? m_fontFiles[1] : m_fontFiles[0];
    FontPtr font(TTF_OpenFont(file.c_str(), pixelSize));
    // A font that does not open is kept as none: said once, not tried every frame.
    if (!font) {
        Log::Write("UI font " + file + " did not open: " + TTF_GetError());
    } else if (bold && !ownBoldFile) {
        TTF_SetFontStyle(font.get(), TTF_STYLE_BOLD);
    }
    return m_fonts.emplace(key, std::move(font)).first->second.get();
}

}  // namespace Engine::detail
