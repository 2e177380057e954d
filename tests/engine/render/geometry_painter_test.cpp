/*
 * Draws one scene in two ways and requires equal colours in every pixel. Overlaps builds a draw
 * list that mixes opaque, see-through, hard-edged and soft polygons. One copy goes through
 * GeometryPainter; the other is expanded by AppendPolygon and blended in a single call as the
 * reference. Both use SDL's software renderer on surfaces in memory, so the results can be read
 * back and compared.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <vector>

#include "engine/render/detail/geometry_painter.h"
#include "engine/render/sdl_handles.h"

using namespace Engine;

namespace {

// Overlapping polygons of every kind the scene has: a shaded opaque face with its soft rim, a
// see-through one over it, a hard-edged turned square and a wide soft shadow.
detail::DrawList Overlaps() {
    detail::DrawList list;
    list.Reset(64, 48, {20, 40, 60});
    const std::vector<Vec2> face = {{6.3f, 5.5f}, {40.2f, 7.1f}, {37.8f, 30.6f}, {9.0f, 28.2f}};
    list.AddConvex(face, {200, 60, 30, 255}, {1.0f, 0.4f});
    const std::vector<Vec2> veil = {{20.5f, 12.0f}, {58.0f, 12.0f}, {58.0f, 40.0f}, {20.5f, 40.0f}};
    list.AddConvex(veil, {255, 255, 255, 100}, {1.0f, 0.0f});
    const std::vector<Vec2> turned = {{30, 20}, {44, 26}, {38, 40}, {24, 34}};
    list.AddConvex(turned, {30, 200, 90, 255}, {});
    const std::vector<Vec2> shadow = {{2, 36}, {30, 36}, {30, 46}, {2, 46}};
    list.AddConvex(shadow, {0, 0, 0, 70}, {6.0f, 0.0f});
    return list;
}

constexpr std::uint32_t kColour = 0x00ffffff;  // the surface's fourth byte is unused

struct Software {
    // The order of these two members matters: the renderer draws into the surface, so it is
    // created after it and destroyed before it. If the surface fails, the renderer is null and the
    // test's assertion stops there.
    SdlSurfaceHandle surface{SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_RGB888)};
    SdlRendererHandle renderer{surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr};

    std::vector<std::uint32_t> Pixels() {
        // SDL may queue draw calls, so they must be carried out before the pixels are read.
        SDL_RenderFlush(renderer.get());
        std::vector<std::uint32_t> all(64 * 48);
        for (int y = 0; y < 48; ++y) {
            // Copied row by row because pitch, the bytes from one row to the next, may exceed 64 *
            // 4.
            std::memcpy(
                &all[static_cast<std::size_t>(y) * 64],
                static_cast<const std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch,
                64 * 4);
        }
        return all;
    }
};

}  // namespace

TEST(GeometryPainterTest, OpaqueTrianglesDrawnUnblendedGiveTheFrameOfBlendingEverything) {
    const detail::DrawList list = Overlaps();
    Software painted;
    Software blended;
    ASSERT_TRUE(painted.renderer && blended.renderer);

    detail::GeometryPainter painter;
    // Nothing clears this target beforehand, so Paint has to lay down the list's background
    // itself.
    painter.Paint(list, *painted.renderer);

    // Everything in one blended call, background first.
    SDL_SetRenderDrawColor(blended.renderer.get(), 20, 40, 60, 255);
    SDL_RenderClear(blended.renderer.get());
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    // List order is kept, since later polygons cover or blend over earlier ones.
    for (const detail::DrawPolygon& polygon : list.Polygons()) {
        detail::AppendPolygon({list.Points().data() + polygon.first, polygon.count}, polygon.color, polygon.finish,
                              vertices, indices);
    }
    // With no texture, SDL_RenderGeometry takes its blending from this draw mode.
    SDL_SetRenderDrawBlendMode(blended.renderer.get(), SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(blended.renderer.get(), nullptr, vertices.data(), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));

    const auto a = painted.Pixels();
    const auto b = blended.Pixels();
    int differ = 0;
    // Counts a pixel once however many of its colour bits differ.
    for (std::size_t i = 0; i < a.size(); ++i) differ += (a[i] ^ b[i]) & kColour ? 1 : 0;
    EXPECT_EQ(differ, 0) << "pixels that differ";
    // Two blank frames would also match. Pixel (15, 10) lies inside the face and clear of the
    // other polygons, while pixel 0 is background.
    EXPECT_NE(a[10 * 64 + 15] & kColour, b[0] & kColour) << "the face is there";
}
