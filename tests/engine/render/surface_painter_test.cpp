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
