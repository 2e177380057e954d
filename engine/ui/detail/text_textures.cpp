#include "engine/ui/detail/text_textures.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ref.h"
#include "engine/ui/detail/font_finder.h"

namespace Engine::detail {
namespace {

class SurfaceLock {
public:
    explicit SurfaceLock(SDL_Surface& surface) : m_surface(surface) { SDL_LockSurface(&surface); }
    ~SurfaceLock() { SDL_UnlockSurface(&m_surface); }
    SurfaceLock(const SurfaceLock&) = delete;
    SurfaceLock& operator=(const SurfaceLock&) = delete;

private:
    SDL_Surface& m_surface;
};

// Sixteen bytes at a time where the machine has vector registers; the compiler splits the
// type into plain words where it does not.
using Lanes = std::uint64_t __attribute__((vector_size(16)));

Lanes LoadLanes(const Uint8* p) {
    Lanes v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// The rows holding every pixel with any opacity, across the whole width (a rendered line is
// already as wide as its glyphs); empty for a blank string.
SDL_Rect InkBounds(SDL_Surface& surface) {
    const SurfaceLock lock(surface);
    const Uint32 alpha = surface.format->Amask;
    auto blank = [&](int y) {
        const auto* p = static_cast<const Uint8*>(surface.pixels) + y * surface.pitch;
        const auto bytes = static_cast<std::size_t>(surface.w) * 4;
        // Two accumulators that never wait on each other, folded once a row.
        Lanes a{}, b{};
        std::size_t i = 0;
        for (; i + 32 <= bytes; i += 32) {
            a |= LoadLanes(p + i);
            b |= LoadLanes(p + i + 16);
        }
        a |= b;
        std::uint64_t any = a[0] | a[1];
        for (; i + 4 <= bytes; i += 4) {
            Uint32 one;
            std::memcpy(&one, p + i, sizeof one);
            any |= one;
        }
        return ((static_cast<Uint32>(any) | static_cast<Uint32>(any >> 32)) & alpha) == 0;
    };
    int y0 = 0, y1 = surface.h - 1;
    while (y0 <= y1 && blank(y0)) ++y0;
    if (y0 > y1) return {0, 0, 0, 0};
    while (blank(y1)) --y1;
    return {0, y0, surface.w, y1 - y0 + 1};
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

TextTextures::TextTextures(SDL_Renderer* renderer, SDL_Surface* pixels) : m_renderer(renderer), m_pixels(pixels) {
    if (!m_ttf.Ok()) Log::Write(std::string("UI text is off: SDL_ttf did not start: ") + TTF_GetError());
    m_fontFiles[0] = FindFontFile(kFontPatterns[0]);
    m_fontFiles[1] = FindFontFile(kFontPatterns[1]);
    if (m_fontFiles[0].empty()) Log::Write("UI text is off: fontconfig has no DejaVu Sans");
}

TextTexture& TextTextures::Get(const Text& text, int pixelSize) {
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
    entry.width = entry.height = 0;
    entry.ink = {};
    entry.line.reset();
    entry.textureCurrent = false;
    TTF_Font* font = FontFor(entry.pixelSize, text.bold);
    if (!font || text.text.empty()) {
        entry.texture.reset();
        return;
    }
    // One line renders the same either way; the wrapping path only costs more.
    constexpr SDL_Color kWhite{255, 255, 255, 255};
    SurfacePtr lines;
    if (text.text.find('\n') == std::string::npos) {
        lines.reset(TTF_RenderUTF8_Blended(font, text.text.c_str(), kWhite));
    } else {
        TTF_SetFontWrappedAlign(font, WrappedAlign(text.horizontalAlign));
        lines.reset(TTF_RenderUTF8_Blended_Wrapped(font, text.text.c_str(), kWhite, 0));
    }
    ++m_renders;
    if (!lines) {
        entry.texture.reset();
        Log::Write(std::string("Text not rendered: ") + TTF_GetError(), text.Object().Id());
        return;
    }
    // Only the inked part is drawn: every draw blends each pixel, transparent or not.
    const SDL_Rect ink = InkBounds(*lines);
    if (ink.w == 0) {
        entry.texture.reset();
        return;
    }
    entry.width = lines->w;
    entry.height = lines->h;
    entry.ink = ink;
    // Blitted, the line is drawn as it is; a texture is made only if a draw needs one.
    if (m_pixels) {
        entry.line = std::move(lines);
        return;
    }
    if (!Upload(entry, *lines)) entry.ink = {};
}

bool TextTextures::Upload(TextTexture& entry, SDL_Surface& line) {
    const SDL_Rect& ink = entry.ink;
    // A changing label (a counter) keeps its texture while the new ink fits in it. Its rows are
    // as long as the rendered rows, padding and all, so that the ink goes in as one block.
    const int rowPixels = std::max(ink.w, line.pitch / 4);
    if (!entry.texture || rowPixels > entry.textureWidth || ink.h > entry.textureHeight) {
        entry.texture.reset(
            SDL_CreateTexture(m_renderer, line.format->format, SDL_TEXTUREACCESS_STREAMING, rowPixels, ink.h));
        if (!entry.texture) return false;
        SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
        entry.textureWidth = rowPixels;
        entry.textureHeight = ink.h;
    }
    // The inked rectangle goes straight into the texture: one copy, no surface between.
    const SurfaceLock lock(line);
    const auto* from = static_cast<const Uint8*>(line.pixels) + ink.y * line.pitch + ink.x * 4;
    const SDL_Rect area{0, 0, ink.w, ink.h};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(entry.texture.get(), &area, &pixels, &pitch) != 0) {
        entry.texture.reset();
        const Component* text = ResolveComponent(entry.owner);
        Log::Write(std::string("Text not rendered: ") + SDL_GetError(), text ? text->Object().Id() : ObjectId{});
        return false;
    }
    auto* to = static_cast<Uint8*>(pixels);
    const auto rowBytes = static_cast<std::size_t>(ink.w) * 4;
    if (pitch == line.pitch) {
        std::memcpy(to, from, static_cast<std::size_t>(ink.h - 1) * static_cast<std::size_t>(pitch) + rowBytes);
    } else {
        for (int y = 0; y < ink.h; ++y) std::memcpy(to + y * pitch, from + y * line.pitch, rowBytes);
    }
    SDL_UnlockTexture(entry.texture.get());
    entry.textureCurrent = true;
    return true;
}

bool TextTextures::BlitsOnto(const SDL_Rect& source, const SDL_Rect& to) const {
    // The software renderer blits a copy of the source's own size at its place truncated to
    // whole pixels, offset by its viewport, scaled by its scale and clipped to the viewport
    // and its clip rectangle; one that stretches goes another way. So: unscaled, over the
    // whole surface, unclipped.
    float scaleX = 1.0f, scaleY = 1.0f;
    SDL_RenderGetScale(m_renderer, &scaleX, &scaleY);
    SDL_Rect viewport{};
    SDL_RenderGetViewport(m_renderer, &viewport);
    return to.w == source.w && to.h == source.h && scaleX == 1.0f && scaleY == 1.0f && viewport.x == 0 &&
           viewport.y == 0 && viewport.w == m_pixels->w && viewport.h == m_pixels->h &&
           !SDL_RenderIsClipEnabled(m_renderer);
}

void TextTextures::Draw(TextTexture& entry, Color color, const SDL_FRect& to) {
    if (entry.line) {
        const SDL_Rect at{static_cast<int>(to.x), static_cast<int>(to.y), static_cast<int>(to.w),
                          static_cast<int>(to.h)};
        const SDL_Rect source = entry.ink;
        if (BlitsOnto(source, at)) {
            SDL_RenderFlush(m_renderer);  // what was queued before lands under the text
            SDL_Surface* line = entry.line.get();
            SDL_SetSurfaceColorMod(line, color.r, color.g, color.b);
            SDL_SetSurfaceAlphaMod(line, color.a);
            SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_BLEND);
            // The renderer's clip, as its own drawing keeps to it; else the whole surface.
            SDL_Rect clip;
            SDL_RenderGetClipRect(m_renderer, &clip);
            SDL_SetClipRect(m_pixels, SDL_RectEmpty(&clip) ? nullptr : &clip);
            SDL_Rect place = at;  // the blit clips it
            SDL_BlitSurface(line, &source, m_pixels, &place);
            return;
        }
        if (!entry.textureCurrent && !Upload(entry, *entry.line)) return;
    }
    if (!entry.texture) return;
    SDL_SetTextureColorMod(entry.texture.get(), color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(entry.texture.get(), color.a);
    const SDL_Rect source{0, 0, entry.ink.w, entry.ink.h};
    SDL_RenderCopyF(m_renderer, entry.texture.get(), &source, &to);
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
