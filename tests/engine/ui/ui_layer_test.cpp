// The UI's layer cuts its opaque stretches into fills and copies; laid over a frame, it must
// give back exactly the pixels it holds.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/render/detail/surface_painter.h"
#include "engine/ui/detail/ui_layer.h"

using namespace Engine;

TEST(UiLayer, LaidInFillsAndCopiesItGivesBackEveryPixelItHolds) {
    constexpr int kW = 160;
    constexpr int kH = 7;
    detail::UiLayer layer;
    ASSERT_TRUE(layer.Reset(kW, kH));
    SDL_Renderer* r = layer.Renderer();
    auto rect = [r](int x, int y, int w, int h, SDL_Color c) {
        SDL_SetRenderDrawBlendMode(r, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
        const SDL_Rect box{x, y, w, h};
        SDL_RenderFillRect(r, &box);
    };
    // Rows 0-2: a bar broken by glyph-like specks; row 3: one colour for 63 pixels, then another
    // for 64, then 33 more; row 4: see-through between opaque; row 5 clear; row 6 a speck.
    rect(0, 0, kW, 3, {40, 40, 60, 255});
    for (int x : {10, 11, 12, 50, 90, 91}) rect(x, 1, 1, 1, {250, 250, 250, 255});
    rect(70, 2, 5, 1, {200, 0, 0, 255});
    rect(0, 3, 63, 1, {1, 2, 3, 255});
    rect(63, 3, 64, 1, {4, 5, 6, 255});
    rect(127, 3, 33, 1, {7, 8, 9, 255});
    rect(0, 4, 20, 1, {9, 9, 9, 255});
    rect(20, 4, 30, 1, {255, 255, 255, 100});
    rect(50, 4, 110, 1, {9, 9, 9, 255});
    rect(159, 6, 1, 1, {0, 255, 0, 255});
    layer.Index();

    std::vector<std::uint32_t> held(kW * kH);
    ASSERT_EQ(SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, held.data(), kW * 4), 0);
    const CoverLayer view = layer.View();
    ASSERT_EQ(view.rows.size(), static_cast<std::size_t>(kH) + 1);
    int fills = 0;
    for (const CoverRun& piece : view.pieces) {
        if (piece.color == 0) continue;
        ++fills;
        EXPECT_GE(piece.x1 - piece.x0, 64) << "a short stretch of one colour stays in its copy";
        for (int x = piece.x0; x < piece.x1; ++x) EXPECT_EQ(held[piece.y * kW + x] | 0xFF000000u, piece.color);
    }
    EXPECT_EQ(fills, 6) << "row 0, row 1 from 92, row 2 on both sides of the red, row 3's 64, row 4's 110";

    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGB888);
    ASSERT_NE(frame, nullptr);
    const std::uint32_t under = 0x00123456u;
    SDL_FillRect(frame, nullptr, under);
    ASSERT_TRUE(layer.Over(*frame));
    int wrong = 0;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const std::uint32_t p = held[y * kW + x];
            const std::uint32_t got = static_cast<const std::uint32_t*>(frame->pixels)[y * (frame->pitch / 4) + x] & 0x00FFFFFFu;
            if ((p >> 24) == 0) {
                wrong += got != under;
            } else if ((p >> 24) >= 253) {
                wrong += got != (p & 0x00FFFFFFu);
            } else {
                wrong += got == under;  // mixed over what was there
            }
        }
    }
    EXPECT_EQ(wrong, 0);
    SDL_FreeSurface(frame);
}

// Rows drawn again and listed again in place must leave the layer listed exactly as a layer
// drawn and listed whole from the same pixels, whichever rows change and however often.
TEST(UiLayer, RowsListedAgainInPlaceMatchTheLayerListedWhole) {
    constexpr int kW = 90;
    constexpr int kH = 40;
    detail::UiLayer kept, whole;
    ASSERT_TRUE(kept.Reset(kW, kH));
    ASSERT_TRUE(whole.Reset(kW, kH));
    // A bar, a see-through box and a speck, all placed by the frame number.
    auto draw = [](SDL_Renderer* r, int frame, int top, int bottom) {
        const SDL_Rect clip{0, top, kW, bottom - top};
        SDL_RenderSetClipRect(r, &clip);
        auto rect = [r](int x, int y, int w, int h, SDL_Color c) {
            SDL_SetRenderDrawBlendMode(r, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
            const SDL_Rect box{x, y, w, h};
            SDL_RenderFillRect(r, &box);
        };
        rect(0, 0, kW, 3, {40, 40, 60, 255});
        rect(5 + frame % 7, 4 + (frame * 5) % 30, 70, 6, {200, 10, 10, 255});
        rect(20, 30 - (frame * 3) % 25, 30, 5, {255, 255, 255, 90 + frame});
        rect(80, (frame * 11) % kH, 1, 1, {0, 250, 0, 255});
        SDL_RenderSetClipRect(r, nullptr);
    };
    draw(kept.Renderer(), 0, 0, kH);
    kept.Index();
    const std::vector<std::vector<RowSpan>> changes = {
        {{4, 10}}, {{0, 3}, {20, 40}}, {{12, 13}}, {{0, kH}}, {{35, 40}}, {{3, 9}, {10, 12}, {30, 31}}};
    for (std::size_t frame = 1; frame <= 18; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        const std::vector<RowSpan>& rows = changes[frame % changes.size()];
        // Each frame's picture differs from the last only in `rows`: the whole layer is drawn
        // from the kept one's pixels, as far as they stay, and from the frame everywhere else.
        for (const RowSpan& span : rows) {
            kept.ClearArea({0, span.top, kept.Width(), span.bottom - span.top});
            draw(kept.Renderer(), static_cast<int>(frame), span.top, span.bottom);
        }
        kept.IndexRows(rows);
        SDL_RenderFlush(kept.Renderer());
        ASSERT_EQ(kept.Pixels()->pitch, whole.Pixels()->pitch);
        std::memcpy(whole.Pixels()->pixels, kept.Pixels()->pixels,
                    static_cast<std::size_t>(kept.Pixels()->pitch) * kH);
        whole.Index();
        const CoverLayer a = kept.View();
        const CoverLayer b = whole.View();
        auto runs = [](std::span<const CoverRun> s) {
            std::vector<std::array<int, 4>> out;
            for (const CoverRun& r : s) out.push_back({r.y, r.x0, r.x1, static_cast<int>(r.color)});
            return out;
        };
        auto starts = [](std::span<const CoverRowStarts> s) {
            std::vector<std::array<std::uint32_t, 5>> out;
            for (const CoverRowStarts& r : s) out.push_back({r.opaque, r.pieces, r.seeThrough, r.copied, r.mixed});
            return out;
        };
        EXPECT_EQ(runs(a.opaque), runs(b.opaque));
        EXPECT_EQ(runs(a.seeThrough), runs(b.seeThrough));
        EXPECT_EQ(runs(a.pieces), runs(b.pieces));
        EXPECT_EQ(starts(a.rows), starts(b.rows));
        EXPECT_TRUE(std::ranges::equal(a.copied, b.copied));
        EXPECT_TRUE(std::ranges::equal(a.mixed, b.mixed));
        EXPECT_NE(a.since, 0u) << "the painter is told the drawing before";
        EXPECT_TRUE(std::ranges::equal(a.changed, rows));
    }
}
