/*
 * Saves the canvas as a PNG and checks both outcomes. A presented frame is loaded back through
 * SDL_image and compared with the canvas's own pixels; a save before the first frame, during an
 * open one or to a path that cannot be written has to fail with a message that says why.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>

#include <unistd.h>

#include "scene_fixture.h"

using namespace RenderTest;

namespace {

std::filesystem::path TempFile(const char* name) {
    return std::filesystem::temp_directory_path() /
           (std::string("brikolt-render-") + std::to_string(::getpid()) + "-" + name);
}

// Converts to 32-bit RGB888 first, so a pixel can be read as one Uint32 whatever format the image
// was loaded in. The pitch is in bytes, hence the division by 4.
Shade PixelOf(SDL_Surface& surface, int x, int y) {
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_RGB888, 0);
    Uint32 value = static_cast<const Uint32*>(rgb->pixels)[y * rgb->pitch / 4 + x];
    Rgb c{};
    SDL_GetRGB(value, rgb->format, &c[0], &c[1], &c[2]);
    SDL_FreeSurface(rgb);
    return Shade(c);
}

}  // namespace

TEST(ScreenshotTest, SavePngWritesThePresentedFrame) {
    SceneFixture scene;
    scene.Box("box", {-1.5f, 0.0f, 0.0f}, {1.0f, 1.0f}, "Red");
    scene.Circle("ball", {1.5f, 0.0f, 0.0f}, 0.5f, "Blue");
    scene.Frame();
    const std::filesystem::path file = TempFile("shot.png");
    std::string error;
    ASSERT_TRUE(scene.canvas->SavePng(file, error)) << error;

    SdlSurfaceHandle loaded(IMG_Load(file.string().c_str()));
    ASSERT_TRUE(loaded) << IMG_GetError();
    EXPECT_EQ(loaded->w, 540);
    EXPECT_EQ(loaded->h, 960);
    // The middles of the box and the ball, then a point clear of both.
    for (Vec2 probe : {Pixel(-1.5f, 0.0f), Pixel(1.5f, 0.0f), Pixel(0.0f, 3.0f)}) {
        const int x = static_cast<int>(probe.x), y = static_cast<int>(probe.y);
        EXPECT_EQ(PixelOf(*loaded, x, y), scene.At(probe)) << "at " << x << ", " << y;
    }
    std::filesystem::remove(file);
}

TEST(ScreenshotTest, SavePngRefusesWhatIsNotAPresentedFrame) {
    SceneFixture scene;
    std::string error;
    EXPECT_FALSE(scene.canvas->SavePng(TempFile("none.png"), error));
    EXPECT_NE(error.find("no frame"), std::string::npos) << error;

    scene.Frame();
    scene.renderer.Draw(*scene.canvas);  // the next frame, not yet presented
    EXPECT_FALSE(scene.canvas->SavePng(TempFile("open.png"), error));
    EXPECT_NE(error.find("being drawn"), std::string::npos) << error;

    scene.canvas->Present();
    const std::filesystem::path unwritable = TempFile("no-such-dir") / "shot.png";
    EXPECT_FALSE(scene.canvas->SavePng(unwritable, error));
    // Searching backwards from position 0 can match at the start alone, so this is a prefix test
    // and more text may follow.
    EXPECT_EQ(error.rfind(unwritable.string() + ": cannot write beside it", 0), 0u) << error;
}
