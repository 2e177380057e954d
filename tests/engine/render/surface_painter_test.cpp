#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "engine/render/detail/surface_painter.h"

using namespace Engine;

namespace {

std::uint32_t At(const SDL_Surface& s, int x, int y) {
    return static_cast<const std::uint32_t*>(s.pixels)[y * (s.pitch / 4) + x];
}

}  // namespace

TEST(SurfacePainterTest, TheBackgroundIsLeftOutUnderTheCoverAndPolygonsAreNot) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 40, 20, 32, SDL_PIXELFORMAT_RGB888);
    ASSERT_NE(surface, nullptr);
    const std::uint32_t old = 0x123456;
    SDL_FillRect(surface, nullptr, old);
    detail::DrawList list;
    list.Reset(40, 20, {0, 0, 255});
    const std::vector<Vec2> square = {{2, 2}, {8, 2}, {8, 8}, {2, 8}};
    list.AddConvex(square, {255, 0, 0});
    // Row 5 covered from 0 to 20, row 6 in two stretches, the whole of row 10.
    const std::vector<CoverRun> cover = {{5, 0, 20}, {6, 10, 15}, {6, 30, 60}, {10, -5, 99}};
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
                const bool inside = cx >= c.x0 && cx < c.x1 && cy >= c.y0 && cy < c.y1;
                wrong += At(*surface, x, y) != (inside ? red : black);
            }
        }
        EXPECT_EQ(wrong, 0) << c.x0 << "," << c.y0 << " .. " << c.x1 << "," << c.y1;
    }
    SDL_FreeSurface(surface);
}

TEST(SurfacePainterTest, SeeThroughPolygonsMixAsSdlsOwnConversionsWould) {
    for (const Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888}) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, format);
        ASSERT_NE(surface, nullptr);
        detail::DrawList list;
        list.Reset(8, 8, {200, 100, 30});
        const std::vector<Vec2> square = {{0, 0}, {8, 0}, {8, 8}, {0, 8}};
        list.AddConvex(square, {10, 250, 128, 60}, {});
        detail::PaintOnSurface(list, *surface);
        auto mix = [](unsigned under, unsigned over) { return (over * 60u + under * 195u + 127u) / 255u; };
        const std::uint32_t expected =
            SDL_MapRGB(surface->format, static_cast<Uint8>(mix(200, 10)), static_cast<Uint8>(mix(100, 250)),
                       static_cast<Uint8>(mix(30, 128)));
        EXPECT_EQ(At(*surface, 3, 3), expected) << SDL_GetPixelFormatName(format);
        SDL_FreeSurface(surface);
    }
}
