#pragma once
// One rendered line per live Text, made again only when what it shows changes. Glyphs are
// rendered white and the colour is a modulation when drawn, so colour changes and fades never
// render. Drawn through a renderer, the line's ink goes into a texture; drawn onto the surface
// of a software renderer (the UI's layer), the line itself is blitted, as that renderer blits
// its textures, and a texture is made only for a copy it would stretch.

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
    SurfacePtr line;                                  // the rendered line, where it is blitted
    TexturePtr texture;                               // its ink, where a renderer copies it
    bool textureCurrent = false;                      // the texture holds this line's ink
    int width = 0, height = 0;                        // the whole line box, pixels
    SDL_Rect ink{};                                   // the part of the line box with any opacity
    int textureWidth = 0, textureHeight = 0;          // the texture may be larger than the ink

    /// Whether there is anything to draw: none for a blank string or a failed render.
    [[nodiscard]] bool HasInk() const { return line || texture; }
};

class TextTextures {
public:
    /// The fontconfig patterns of the regular and the bold face.
    static constexpr const char* kFontPatterns[2] = {"DejaVu Sans", "DejaVu Sans:bold"};

    /// `pixels`: the surface `renderer` draws on, when it is a software renderer's and texts
    /// may be blitted onto it; none: texts go into textures.
    explicit TextTextures(SDL_Renderer* renderer, SDL_Surface* pixels = nullptr);

    /// The line of `text` at `pixelSize` (font pixels), rendered now if anything it shows changed.
    TextTexture& Get(const Text& text, int pixelSize);
    /// Draws the ink of `entry` (as Get gave it), tinted `color`, at `to` (the renderer's
    /// coordinates, as SDL_RenderCopyF takes them), over whatever was drawn before.
    void Draw(TextTexture& entry, Color color, const SDL_FRect& to);
    /// Lets go of the textures of Texts that are gone; a hidden Text keeps its own.
    void ForgetDead();

    [[nodiscard]] std::uint64_t RenderCount() const { return m_renders; }
    [[nodiscard]] std::size_t Count() const { return m_entries.size(); }
    [[nodiscard]] bool HasFont() const { return m_ttf.Ok() && !m_fontFiles[0].empty(); }

private:
    void Render(const Text& text, TextTexture& entry);
    // Puts the ink of `line` into the entry's texture; false, with none, when SDL cannot.
    bool Upload(TextTexture& entry, SDL_Surface& line);
    // Whether a copy of `source` to `to` is a plain blit onto m_pixels.
    [[nodiscard]] bool BlitsOnto(const SDL_Rect& source, const SDL_Rect& to) const;
    TTF_Font* FontFor(int pixelSize, bool bold);

    TtfSession m_ttf;  // first in, last out: the fonts close before SDL_ttf stops
    SDL_Renderer* m_renderer;
    SDL_Surface* m_pixels;
    std::string m_fontFiles[2];  // regular, bold
    std::map<std::pair<int, bool>, FontPtr> m_fonts;
    std::map<std::uint64_t, TextTexture> m_entries;  // by the Text's serial, never reused
    std::uint64_t m_renders = 0;
};

}  // namespace Engine::detail
