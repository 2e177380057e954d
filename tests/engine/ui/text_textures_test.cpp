// A text's texture holds only the rows of its line that have ink: every row with any opacity,
// wherever along the row that opacity is.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <vector>

#include "engine/runtime.h"
#include "engine/ui/detail/font_finder.h"
#include "engine/ui/detail/text_textures.h"
#include "engine/ui/detail/ttf_handles.h"
#include "engine/ui/text.h"

using namespace Engine;

namespace {

constexpr int kPixelSize = 28;

// The first and last rows of `surface` with any opacity, found pixel by pixel; {0, -1} for none.
std::pair<int, int> InkRows(SDL_Surface& surface) {
    std::pair<int, int> rows{0, -1};
    bool any = false;
    SDL_LockSurface(&surface);
    for (int y = 0; y < surface.h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) + y * surface.pitch);
        for (int x = 0; x < surface.w; ++x) {
            if ((row[x] & surface.format->Amask) == 0) continue;
            if (!any) rows.first = y;
            rows.second = y;
            any = true;
            break;
        }
    }
    SDL_UnlockSurface(&surface);
    return rows;
}

}  // namespace

TEST(TextTextures, KeepEveryRowWithInkAndNoneWithout) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr);
    {
        Runtime runtime;
        Text& text = runtime.CreateObject("label")->AddComponent<Text>();
        detail::TextTextures texts(renderer);
        ASSERT_TRUE(texts.HasFont());
        const detail::TtfSession ttf;
        const detail::FontPtr font(TTF_OpenFont(detail::FindFontFile("DejaVu Sans").c_str(), kPixelSize));
        ASSERT_NE(font, nullptr);
        // The tallest or the lowest glyph at the start, in the middle or at the very end of a
        // line of any width, so that in some of them it lies only in a row's last few pixels.
        std::vector<std::string> strings = {"'", ",", "'ooo", "ooo,"};
        for (std::string middle; middle.size() < 12; middle += "o") {
            strings.push_back(middle + "'");
            strings.push_back(middle + ",");
            strings.push_back("." + middle + "'.");
        }
        for (const std::string& s : strings) {
            SCOPED_TRACE(s);
            const detail::SurfacePtr line(TTF_RenderUTF8_Blended(font.get(), s.c_str(), SDL_Color{255, 255, 255, 255}));
            ASSERT_NE(line, nullptr);
            const auto [first, last] = InkRows(*line);
            text.text = s;
            const detail::TextTexture& entry = texts.Get(text, kPixelSize);
            ASSERT_NE(entry.texture, nullptr);
            EXPECT_EQ(entry.ink.y, first);
            EXPECT_EQ(entry.ink.h, last - first + 1);
            EXPECT_EQ(entry.ink.w, line->w);
            EXPECT_EQ(entry.height, line->h);
        }
        text.text = "   ";
        EXPECT_EQ(texts.Get(text, kPixelSize).texture, nullptr) << "blanks have no ink";
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

// On a software renderer's own surface a line is blitted rather than copied from a texture; the
// pixels must be the copy's, whatever the tint, the place (edges included) or a stretch, and
// what was queued before the text must still land under it.
TEST(TextTextures, BlittedOntoTheRenderersSurfaceTheyLookAsCopiedFromATexture) {
    struct Side {
        SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 200, 80, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(pixels);
        ~Side() {
            SDL_DestroyRenderer(renderer);
            SDL_FreeSurface(pixels);
        }
    };
    struct Case {
        const char* name;
        Color color;
        SDL_FRect to;  // its size: the ink's times `stretch`
        float stretch;
    };
    const Case cases[] = {
        {"white, inside", Color::White(), {20, 10, 0, 0}, 1.0f},
        {"tinted and faded", Color{200, 40, 90, 140}, {33, 21, 0, 0}, 1.0f},
        {"over the left and top edges", Color{10, 250, 30, 255}, {-25, -7, 0, 0}, 1.0f},
        {"over the right and bottom edges", Color::White(), {150, 60, 0, 0}, 1.0f},
        {"stretched", Color{255, 255, 255, 200}, {12, 4, 0, 0}, 1.5f},
        {"stretched over an edge", Color::White(), {-10, 30, 0, 0}, 1.25f},
    };
    Runtime runtime;
    Text& text = runtime.CreateObject("label")->AddComponent<Text>("Moves 7/9");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Side blitted, copied;
        detail::TextTextures onSurface(blitted.renderer, blitted.pixels);
        detail::TextTextures inTextures(copied.renderer);
        ASSERT_TRUE(onSurface.HasFont());
        for (Side* side : {&blitted, &copied}) {
            // A see-through backdrop, and a stripe queued on the renderer before the text.
            SDL_FillRect(side->pixels, nullptr, SDL_MapRGBA(side->pixels->format, 30, 60, 90, 120));
            SDL_SetRenderDrawBlendMode(side->renderer, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(side->renderer, 250, 200, 0, 160);
            const SDL_Rect stripe{0, 15, 200, 12};
            SDL_RenderFillRect(side->renderer, &stripe);
        }
        detail::TextTexture& line = onSurface.Get(text, kPixelSize);
        ASSERT_TRUE(line.HasInk());
        ASSERT_NE(line.line, nullptr) << "kept to be blitted";
        detail::TextTexture& texture = inTextures.Get(text, kPixelSize);
        ASSERT_TRUE(texture.HasInk());
        SDL_FRect to = c.to;
        to.w = static_cast<float>(line.ink.w) * c.stretch;
        to.h = static_cast<float>(line.ink.h) * c.stretch;
        onSurface.Draw(line, c.color, to);
        inTextures.Draw(texture, c.color, to);
        SDL_RenderFlush(blitted.renderer);
        SDL_RenderFlush(copied.renderer);
        int differing = 0;
        for (int y = 0; y < 80; ++y) {
            const auto* a = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(blitted.pixels->pixels) +
                                                            y * blitted.pixels->pitch);
            const auto* b = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(copied.pixels->pixels) +
                                                            y * copied.pixels->pitch);
            for (int x = 0; x < 200; ++x) differing += a[x] != b[x];
        }
        EXPECT_EQ(differing, 0);
    }
}
