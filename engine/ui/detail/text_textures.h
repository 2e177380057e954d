#pragma once
// One texture per live Text, made again only when what it shows changes. Glyphs are rendered
// white and the colour is a modulation when drawn, so colour changes and fades never render.

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "engine/object_id.h"
#include "engine/ui/detail/ttf_handles.h"
#include "engine/ui/text.h"

namespace Engine::detail {

struct TextTexture {
    ComponentId owner;
    std::string text;
    int pixelSize = 0;
    bool bold = false;
    HorizontalAlign align = HorizontalAlign::Center;  // lines of a several-line text line up inside
    TexturePtr texture;                               // none for a blank string or a failed render
    int width = 0, height = 0;                        // the whole line box, pixels
    SDL_Rect ink{};                                   // the part of the line box the texture holds
    int textureWidth = 0, textureHeight = 0;          // the texture may be larger than the ink

    /// The part of the texture that holds the ink, from its top-left corner.
    [[nodiscard]] SDL_Rect Source() const { return {0, 0, ink.w, ink.h}; }
};

class TextTextures {
public:
    /// The fontconfig patterns of the regular and the bold face.
    static constexpr const char* kFontPatterns[2] = {"DejaVu Sans", "DejaVu Sans:bold"};

    explicit TextTextures(SDL_Renderer* renderer);

    /// The texture of `text` at `pixelSize` (font pixels), rendered now if anything it shows changed.
    const TextTexture& Get(const Text& text, int pixelSize);
    /// Lets go of the textures of Texts that are gone; a hidden Text keeps its own.
    void ForgetDead();

    [[nodiscard]] std::uint64_t RenderCount() const { return m_renders; }
    [[nodiscard]] std::size_t Count() const { return m_entries.size(); }
    [[nodiscard]] bool HasFont() const { return m_ttf.Ok() && !m_fontFiles[0].empty(); }

private:
    void Render(const Text& text, TextTexture& entry);
    TTF_Font* FontFor(int pixelSize, bool bold);

    TtfSession m_ttf;  // first in, last out: the fonts close before SDL_ttf stops
    SDL_Renderer* m_renderer;
    std::string m_fontFiles[2];  // regular, bold
    std::map<std::pair<int, bool>, FontPtr> m_fonts;
    std::map<std::uint64_t, TextTexture> m_entries;  // by the Text's serial, never reused
    std::uint64_t m_renders = 0;
};

}  // namespace Engine::detail
