// A text's texture holds only the rows of its line that have ink: every row with any opacity,
// wherever along the row that opacity is.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>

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
