/*
 * Paints DrawLists onto small SDL surfaces and compares the pixels with values the tests work out
 * themselves in integer arithmetic. Each test fills a list with a background and convex polygons,
 * hands it to PaintOnSurface or to a SurfacePainter, and reads the surface back through At. A
 * cover comes either as bare runs, under which the background is left out, or as a CoverLayer,
 * whose own pixels go on top of the polygons. Runs and rectangles are half-open, so x1 and y1 lie
 * just outside.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <array>
#include <vector>

#include "engine/render/detail/surface_painter.h"

using namespace Engine;

namespace {

// SDL gives the pitch in bytes and may pad a row, so the step from row to row is pitch / 4 pixels
// and not the width. The surface must have 32-bit pixels and (x, y) must lie on it.
std::uint32_t At(const SDL_Surface& s, int x, int y) {
    return static_cast<const std::uint32_t*>(s.pixels)[y * (s.pitch / 4) + x];
}

}  // namespace

TEST(SurfacePainterTest, TheBackgroundIsLeftOutUnderTheCoverAndPolygonsAreNot) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 40, 20, 32, SDL_PIXELFORMAT_RGB888);
    ASSERT_NE(surface, nullptr);
    // Neither the background nor the polygon colour, so finding it afterwards shows that the
    // painter did not write there.
    const std::uint32_t old = 0x123456;
    SDL_FillRect(surface, nullptr, old);
    detail::DrawList list;
    list.Reset(40, 20, {0, 0, 255});
    const std::vector<Vec2> square = {{2, 2}, {8, 2}, {8, 8}, {2, 8}};
    list.AddConvex(square, {255, 0, 0});
    // Row 5 covered from 0 to 20, row 6 in two stretches, the whole of row 10.
    const std::vector<CoverRun> cover = {{5, 0, 20}, {6, 10, 15}, {6, 30, 60}, {10, -5, 99}};
    // The last run goes past both edges of the 40 pixel row and {6, 30, 60} past the right one, so
    // the painter has to clip them.
    detail::PaintOnSurface(list, *surface, cover);
    const std::uint32_t blue = SDL_MapRGB(surface->format, 0, 0, 255);
    const std::uint32_t red = SDL_MapRGB(surface->format, 255, 0, 0);
    EXPECT_EQ(At(*surface, 5, 5), red) << "a polygon is painted under the cover too";
    EXPECT_EQ(At(*surface, 15, 5), old);
    EXPECT_EQ(At(*surface, 25, 5), blue);
    EXPECT_EQ(At(*surface, 9, 6), blue);
    EXPECT_EQ(At(*surface, 12, 6), old);
    EXPECT_EQ(At(*surface, 20, 6), blue);
    EXPECT_EQ(At(*surface, 35, 6), old);
    EXPECT_EQ(At(*surface, 0, 10), old);
    EXPECT_EQ(At(*surface, 39, 10), old);
    EXPECT_EQ(At(*surface, 20, 11), blue);
    SDL_FreeSurface(surface);
}

TEST(SurfacePainterTest, UprightRectanglesFillThePixelsWhoseCentresAreInside) {
    struct Case {
        float x0, y0, x1, y1;
    };
    // Edges on, just before and just past pixel centres; one reaching past the surface.
    const Case cases[] = {{2.5f, 1.5f, 7.5f, 9.5f}, {2.49f, 1.51f, 7.51f, 9.49f}, {0.2f, 0.7f, 0.8f, 19.2f},
                          {-3.0f, 12.3f, 45.0f, 25.0f}, {10.0f, 3.0f, 10.4f, 30.0f}};
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 40, 20, 32, SDL_PIXELFORMAT_RGB888);
    ASSERT_NE(surface, nullptr);
    const std::uint32_t black = SDL_MapRGB(surface->format, 0, 0, 0);
    const std::uint32_t red = SDL_MapRGB(surface->format, 255, 0, 0);
    for (const Case& c : cases) {
        detail::DrawList list;
        list.Reset(40, 20, {0, 0, 0});
        const std::vector<Vec2> rectangle = {{c.x0, c.y0}, {c.x1, c.y0}, {c.x1, c.y1}, {c.x0, c.y1}};
        list.AddConvex(rectangle, {255, 0, 0});
        detail::PaintOnSurface(list, *surface);
        int wrong = 0;
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 40; ++x) {
                const float cx = static_cast<float>(x) + 0.5f;
                const float cy = static_cast<float>(y) + 0.5f;
                // A centre on the left or top edge is inside, one on the right or bottom edge is
                // not, so rectangles sharing an edge do not paint a pixel twice. From 2.5 to 7.5
                // this gives columns 2 to 6, from 2.49 to 7.51 columns 2 to 7, and from 10.0 to
                // 10.4 none, as the centre 10.5 is past the end.
                const bool inside = cx >= c.x0 && cx < c.x1 && cy >= c.y0 && cy < c.y1;
                wrong += At(*surface, x, y) != (inside ? red : black);
            }
        }
        EXPECT_EQ(wrong, 0) << c.x0 << "," << c.y0 << " .. " << c.x1 << "," << c.y1;
    }
    SDL_FreeSurface(surface);
}

TEST(SurfacePainterTest, SeeThroughPolygonsMixAsSdlsOwnConversionsWould) {
    struct Case {
        detail::Rgb under;
        detail::Rgba over;
    };
    const Case cases[] = {{{200, 100, 30}, {10, 250, 128, 60}},
                          {{0, 255, 128}, {255, 0, 127, 1}},
                          {{255, 255, 255}, {0, 0, 0, 254}},
                          {{17, 0, 255}, {255, 255, 0, 128}}};
    // ABGR8888 swaps red and blue against the other two, and ARGB8888 has an opacity byte. The
    // whole pixel is compared and SDL_MapRGB sets that byte to 255, so the painter has to leave
    // opaque pixels behind.
    for (const Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888}) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, format);
        ASSERT_NE(surface, nullptr);
        for (const Case& c : cases) {
            detail::DrawList list;
            list.Reset(8, 8, c.under);
            const std::vector<Vec2> square = {{0, 0}, {8, 0}, {8, 8}, {0, 8}};
            list.AddConvex(square, c.over, {});
            detail::PaintOnSurface(list, *surface);
            const unsigned a = c.over[3];
            // Adding 127 before dividing by 255 rounds to the nearest value. Red in the first case
            // is (10 * 60 + 200 * 195 + 127) / 255 = 39727 / 255 = 155.
            auto mix = [a](unsigned under, unsigned over) {
                return static_cast<Uint8>((over * a + under * (255u - a) + 127u) / 255u);
            };
            const std::uint32_t expected = SDL_MapRGB(surface->format, mix(c.under[0], c.over[0]),
                                                      mix(c.under[1], c.over[1]), mix(c.under[2], c.over[2]));
            EXPECT_EQ(At(*surface, 3, 3), expected) << SDL_GetPixelFormatName(format) << " alpha " << a;
        }
        SDL_FreeSurface(surface);
    }
}

TEST(SurfacePainterTest, ALayerCopiesItsOpaqueRunsAndMixesItsSeeThroughOnesOverWhatIsUnder) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 4, 32, SDL_PIXELFORMAT_RGB888);
    ASSERT_NE(surface, nullptr);
    const std::uint32_t under = 0x00C86420;  // (200, 100, 32)
    detail::DrawList list;
    list.Reset(16, 4, {200, 100, 32});
    // Row 1: an opaque run, then see-through pixels (colour already times opacity).
    const std::vector<CoverRun> opaque = {{1, 2, 5}};
    // These runs carry positions; their pixels lie end to end in a separate array, in run order.
    // The three pixels of 6..9 take mixed[0] to mixed[2], and the run in row 3 takes mixed[3].
    const std::vector<CoverRun> seeThrough = {{1, 6, 9}, {3, 0, 1}};
    const std::vector<std::uint32_t> copied = {0xFF010203u, 0xFF040506u, 0xFF070809u};
    const std::vector<std::uint32_t> mixed = {0x80402010u, 0x01000000u, 0xFEFDFCFBu, 0x40FFFFFFu};
    detail::SurfacePainter painter;
    painter.Paint(list, *surface, {.laid = true, .opaque = opaque, .seeThrough = seeThrough, .copied = copied, .mixed = mixed});
    // The reference for colours already multiplied by their opacity: the layer's channel is added
    // whole and what is under it is scaled by 255 minus the opacity. For mixed[0] the opacity is
    // 128, so red is 64 + (200 * 127 + 127) / 255 = 64 + 100 = 164.
    auto over = [&](std::uint32_t o) {
        const unsigned clear = 255u - (o >> 24);
        std::uint32_t out = 0;
        for (int shift : {16, 8, 0}) {
            // The sum can pass 255, as it does for mixed[3]; without the limit the carry would
            // spill into the channel above.
            const unsigned c = std::min(255u, ((o >> shift) & 0xFFu) + (((under >> shift) & 0xFFu) * clear + 127u) / 255u);
            out |= c << shift;
        }
        return out;
    };
    // RGB888 leaves the top byte unused, so it is masked off and whatever a copy puts there does
    // not matter.
    auto rgb = [&](int x, int y) { return At(*surface, x, y) & 0x00FFFFFFu; };
    EXPECT_EQ(rgb(1, 1), under);
    EXPECT_EQ(rgb(2, 1), 0x010203u);
    EXPECT_EQ(rgb(4, 1), 0x070809u);
    EXPECT_EQ(rgb(5, 1), under);
    EXPECT_EQ(rgb(6, 1), over(mixed[0]));
    EXPECT_EQ(rgb(7, 1), over(mixed[1]));
    EXPECT_EQ(rgb(8, 1), over(mixed[2]));
    EXPECT_EQ(rgb(0, 3), over(mixed[3])) << "past 255 a channel stays 255";
    EXPECT_EQ(rgb(0, 0), under);
    SDL_FreeSurface(surface);
}

TEST(SurfacePainterTest, MixingRoundsAsOneChannelAtATimeOverEveryShadeUnder) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 256, 2, 32, SDL_PIXELFORMAT_RGB888);
    ASSERT_NE(surface, nullptr);
    detail::DrawList list;
    list.Reset(256, 2, {0, 0, 0});
    // Over the 256 columns each channel takes every value from 0 to 255 once: red counts up, green
    // counts down, and blue steps by 7, which is odd and so meets each value modulo 256.
    auto underAt = [](int i) {
        return detail::Rgb{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                           static_cast<std::uint8_t>((i * 7) & 255)};
    };
    for (int i = 0; i < 256; ++i) {
        const auto x = static_cast<float>(i);
        const std::vector<Vec2> column = {{x, 0}, {x + 1, 0}, {x + 1, 2}, {x, 2}};
        list.AddConvex(column, underAt(i));
    }
    const detail::Rgba veil{13, 200, 99, 77};
    const std::vector<Vec2> top = {{0, 0}, {256, 0}, {256, 1}, {0, 1}};
    // The veil covers row 0 alone, so row 1 keeps the plain columns for the layer to be mixed
    // over.
    list.AddConvex(top, veil, {});
    // Row 1 gets the layer: every pixel see-through, colours and opacities all different.
    std::vector<std::uint32_t> mixed;
    // The opacity runs from 1 to 254, so no pixel is fully clear or fully opaque. Pixel 1 has
    // opacity 38, red 11, green 5 and blue 1, which makes 0x260B0501. A colour may be greater than
    // its opacity, so some sums reach the limit of 255.
    for (std::uint32_t i = 0; i < 256; ++i) mixed.push_back((i * 37 % 254 + 1) << 24 | (i * 11 & 255) << 16 | (i * 5 & 255) << 8 | i);
    const std::vector<CoverRun> seeThrough = {{1, 0, 256}};
    detail::SurfacePainter painter;
    painter.Paint(list, *surface, {.laid = true, .seeThrough = seeThrough, .mixed = mixed});

    int wrong = 0;
    for (int i = 0; i < 256; ++i) {
        const detail::Rgb u = underAt(i);
        std::array<unsigned, 3> veiled{}, laid{};
        const std::uint32_t o = mixed[static_cast<std::size_t>(i)];
        const unsigned clear = 255u - (o >> 24);
        for (int c = 0; c < 3; ++c) {
            // 77 is the veil's alpha and 178 is 255 - 77.
            veiled[c] = (veil[c] * 77u + u[c] * 178u + 127u) / 255u;
            laid[c] = std::min(255u, ((o >> (16 - 8 * c)) & 0xFFu) + (u[c] * clear + 127u) / 255u);
        }
        wrong += At(*surface, i, 0) != SDL_MapRGB(surface->format, veiled[0], veiled[1], veiled[2]);
        wrong += (At(*surface, i, 1) & 0x00FFFFFFu) != SDL_MapRGB(surface->format, laid[0], laid[1], laid[2]);
    }
    EXPECT_EQ(wrong, 0);
    SDL_FreeSurface(surface);
}

// However the painter saves writes, the frame must be the one painted thing after thing: opaque
// and see-through polygons overlapping each other, wide rectangles the background is left out
// under, the surface's edges and the layer's runs, laid whole or in fills and copies.
TEST(SurfacePainterTest, OverlapsGiveTheFrameOfPaintingEachThingInTurn) {
    constexpr int kW = 100;
    constexpr int kH = 8;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGB888);
    ASSERT_NE(surface, nullptr);
    struct Rect {
        int x0, y0, x1, y1;
        detail::Rgba color;
    };
    const Rect rects[] = {{-4, 0, 10, 6, {200, 10, 10, 255}},  {6, 1, 16, 5, {0, 0, 0, 60}},
                          {12, 0, 20, 4, {10, 200, 10, 255}},  {2, 2, 30, 3, {250, 250, 0, 128}},
                          {14, 2, 18, 6, {10, 10, 200, 255}},  {0, 4, 24, 5, {0, 0, 0, 200}},
                          // Wide ones: under a later see-through one, over and under narrow ones,
                          // one reaching past the right edge, two side by side, one see-through.
                          {20, 5, 95, 8, {30, 140, 90, 255}},  {25, 6, 40, 7, {0, 0, 0, 90}},
                          {30, 0, 110, 2, {120, 60, 200, 255}}, {35, 1, 45, 4, {240, 240, 240, 255}},
                          {-10, 7, 70, 8, {60, 60, 60, 255}},   {70, 7, 140, 8, {5, 90, 5, 255}},
                          {5, 0, 85, 1, {0, 0, 0, 100}}};
    detail::DrawList list;
    list.Reset(kW, kH, {90, 80, 70});
    for (const Rect& r : rects) {
        // Corners on whole numbers put each edge midway between pixel centres, so a rectangle
        // covers columns x0 to x1 - 1 exactly and the reference loops can use plain integers.
        const std::vector<Vec2> corners = {{float(r.x0), float(r.y0)}, {float(r.x1), float(r.y0)},
                                           {float(r.x1), float(r.y1)}, {float(r.x0), float(r.y1)}};
        list.AddConvex(corners, r.color, {});
    }
    // Rows 1..4: a run past the left edge and two more; row 3 also see-through. The same
    // runs cut into pieces: the one-colour run as a fill, the others copied, the last in two.
    std::vector<CoverRun> opaque, seeThrough, pieces;
    // copied has one pixel for each column of every opaque run. pieceCopied has pixels just for
    // the pieces without a colour of their own, as a piece with one is a fill and takes nothing
    // from the array.
    std::vector<std::uint32_t> copied, mixed, pieceCopied;
    for (int y = 1; y <= 4; ++y) {
        opaque.push_back({y, -3, 1});
        // Columns -3 to -1 are off the surface but still take up places in the array. The painter
        // has to step over those three pixels when it clips the run, or the later ones would
        // shift.
        for (int x = -3; x < 1; ++x) copied.push_back(0xFF112233u);
        pieces.push_back({y, -3, 1, 0xFF112233u});
        opaque.push_back({y, 4 + y, 8 + y});
        pieces.push_back({y, 4 + y, 8 + y});
        for (int x = 4 + y; x < 8 + y; ++x) {
            copied.push_back(0xFF000000u | static_cast<std::uint32_t>(x * 10 + y));
            pieceCopied.push_back(copied.back());
        }
        opaque.push_back({y, 15, 17});
        for (int x = 15; x < 17; ++x) copied.push_back(0xFFABCDEFu);
        opaque.push_back({y, 50, 98});
        pieces.push_back({y, 15, 17, 0xFFABCDEFu});
        pieces.push_back({y, 50, 60});
        // The run 50..98 becomes ten copied pixels and a fill of 38, which have to join without a
        // gap.
        pieces.push_back({y, 60, 98, 0xFF445566u});
        for (int x = 50; x < 98; ++x) {
            copied.push_back(x < 60 ? 0xFF000000u | static_cast<std::uint32_t>(x) : 0xFF445566u);
            if (x < 60) pieceCopied.push_back(copied.back());
        }
        if (y == 3) {
            // Columns 17 to 19 lie over polygons and 20 and 21 over bare background, so the run is
            // mixed with both kinds of pixel.
            seeThrough.push_back({y, 17, 22});
            for (int x = 17; x < 22; ++x) mixed.push_back(0x40202020u);
        }
    }

    // The same frame painted the plain way: background, polygons in turn, then the layer.
    std::vector<std::array<unsigned, 3>> expected(kW * kH, {90, 80, 70});
    for (const Rect& r : rects) {
        for (int y = std::max(r.y0, 0); y < std::min(r.y1, kH); ++y) {
            for (int x = std::max(r.x0, 0); x < std::min(r.x1, kW); ++x) {
                for (int c = 0; c < 3; ++c) {
                    unsigned& v = expected[y * kW + x][c];
                    // With alpha 255 this gives exactly the new colour, so opaque and see-through
                    // rectangles share one formula.
                    v = (r.color[c] * r.color[3] + v * (255u - r.color[3]) + 127u) / 255u;
                }
            }
        }
    }
    std::size_t copiedAt = 0, mixedAt = 0;
    for (const CoverRun& run : opaque) {
        for (int x = run.x0; x < run.x1; ++x) {
            // The index moves on for clipped pixels too, which keeps it in step with copied.
            // Testing the left edge is enough, since no run goes past column 98 of 100.
            const std::uint32_t p = copied[copiedAt++];
            if (x >= 0) expected[run.y * kW + x] = {(p >> 16) & 0xFFu, (p >> 8) & 0xFFu, p & 0xFFu};
        }
    }
    for (const CoverRun& run : seeThrough) {
        for (int x = run.x0; x < run.x1; ++x) {
            const std::uint32_t o = mixed[mixedAt++];
            for (int c = 0; c < 3; ++c) {
                unsigned& v = expected[run.y * kW + x][c];
                v = std::min(255u, ((o >> (16 - 8 * c)) & 0xFFu) + (v * (255u - (o >> 24)) + 127u) / 255u);
            }
        }
    }

    const CoverLayer whole{.laid = true, .opaque = opaque, .seeThrough = seeThrough, .copied = copied, .mixed = mixed};
    // Keeps the whole runs in opaque and adds the same stretches as pieces. The pixels are then
    // counted off along the pieces, so copied has to be pieceCopied.
    const CoverLayer cut{.laid = true,
                         .opaque = opaque,
                         .seeThrough = seeThrough,
                         .copied = pieceCopied,
                         .mixed = mixed,
                         .pieces = pieces};
    for (const CoverLayer& layer : {whole, cut}) {
        SCOPED_TRACE(layer.pieces.empty() ? "runs laid whole" : "runs laid in pieces");
        // This colour is nowhere in the expected frame, so a pixel the painter leaves unwritten
        // fails.
        SDL_FillRect(surface, nullptr, 0x00FF00FFu);
        detail::SurfacePainter painter;
        painter.Paint(list, *surface, layer);
        int wrong = 0;
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                const auto& e = expected[y * kW + x];
                const bool bad = (At(*surface, x, y) & 0x00FFFFFFu) != SDL_MapRGB(surface->format, e[0], e[1], e[2]);
                wrong += bad;
                if (bad) ADD_FAILURE() << "pixel " << x << "," << y;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
    SDL_FreeSurface(surface);
}

// Fills and copies of every length from every alignment stay inside their stretch.
TEST(SurfacePainterTest, StretchesOfEveryLengthWriteTheirPixelsAndNoOthers) {
    // The longest stretch is 7..87 (offset 3, length 80), so at least four pixels on the left and
    // nine on the right stay free to show a write outside it.
    constexpr int kW = 96;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, 3, 32, SDL_PIXELFORMAT_RGB888);
    ASSERT_NE(surface, nullptr);
    const std::uint32_t background = SDL_MapRGB(surface->format, 1, 2, 3);
    int wrong = 0;
    // Four pixels of 4 bytes make 16, so the offsets put the start at each pixel position within a
    // 16-byte block.
    for (int offset = 0; offset < 4; ++offset) {
        for (int length = 1; length <= 80; ++length) {
            const int x0 = 4 + offset;
            const int x1 = x0 + length;
            // Row 0: a polygon; row 1: a piece of one colour; row 2: a copied piece.
            detail::DrawList list;
            list.Reset(kW, 3, {1, 2, 3});
            const std::vector<Vec2> corners = {{float(x0), 0}, {float(x1), 0}, {float(x1), 1}, {float(x0), 1}};
            list.AddConvex(corners, {200, 100, 50});
            std::vector<std::uint32_t> copied;
            // The pixel depends on both column and length, so a copy shifted by one or left over
            // from the round before is noticed. The largest value, 86 * 1000 + 80, stays below the
            // opacity byte.
            for (int x = x0; x < x1; ++x) copied.push_back(0xFF000000u | static_cast<std::uint32_t>(x * 1000 + length));
            // Row 0 is outside the cover and left to the polygon. copied holds the pixels of row 2
            // alone, as row 1 is a fill.
            const std::vector<CoverRun> opaque = {{1, x0, x1}, {2, x0, x1}};
            const std::vector<CoverRun> pieces = {{1, x0, x1, 0xFF0A0B0Cu}, {2, x0, x1}};
            detail::SurfacePainter painter;
            painter.Paint(list, *surface, {.laid = true, .opaque = opaque, .copied = copied, .pieces = pieces});
            for (int x = 0; x < kW; ++x) {
                const bool inside = x >= x0 && x < x1;
                const std::uint32_t want[3] = {
                    inside ? SDL_MapRGB(surface->format, 200, 100, 50) : background,
                    inside ? 0x0A0B0Cu : background,
                    inside ? copied[static_cast<std::size_t>(x - x0)] & 0x00FFFFFFu : background};
                for (int y = 0; y < 3; ++y) wrong += (At(*surface, x, y) & 0x00FFFFFFu) != (want[y] & 0x00FFFFFFu);
            }
        }
    }
    EXPECT_EQ(wrong, 0);
    SDL_FreeSurface(surface);
}
