// The UI's layer laid in the scene's own pass must give the frame the two passes give: the
// scene painted whole, then the layer laid over it.

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../render/scene_fixture.h"
#include "engine/render/painter.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_renderer.h"
#include "ui_fixture.h"

using namespace RenderTest;
using UiTest::AddRect;
using UiTest::Layout;
using UiTest::MakeCanvas;

namespace {

std::vector<std::array<std::uint8_t, 3>> Pixels(const OffscreenCanvas& canvas) {
    std::vector<std::array<std::uint8_t, 3>> all;
    for (int y = 0; y < canvas.ViewHeight(); ++y) {
        for (int x = 0; x < canvas.ViewWidth(); ++x) all.push_back(canvas.PixelAt(x, y));
    }
    return all;
}

// A scene reaching under the HUD (a shadowed box, a turned square, a circle, a tall upright
// wall) and a HUD of an opaque bar with a label, a see-through veil and a round button.
struct LayeredFrame : ::testing::Test {
    LayeredFrame() {
        scene.Box("wall", {-2.3f, 0.0f, 0.0f}, {0.13f, 9.6f}, "Blue");
        ObjectRef box = scene.Box("box", {0.0f, 4.2f, 0.0f}, {1.0f, 1.0f}, "Red");
        box->GetComponent<MeshRenderer>()->shadow = true;
        ObjectRef turned = scene.Box("turned", {1.2f, -4.0f, 0.0f}, {0.8f, 0.8f}, "Green");
        turned->SetLocalRotation(Quat::FromZDegrees(30.0f));
        scene.Circle("ball", {-1.0f, -4.3f, 0.0f}, 0.4f, "OutlinedGreen");

        ObjectRef canvas = MakeCanvas(scene.runtime);
        auto image = [&](const char* name, Layout layout, Color color) -> Image& {
            Image& i = AddRect(scene.runtime, canvas, name, layout).Object().AddComponent<Image>();
            i.color = color;
            return i;
        };
        image("bar", {{0, 0}, {0, 0}, {0, 0}, {540, 90}, {0, 0}}, Color{40, 40, 60, 255});
        AddRect(scene.runtime, canvas, "label", {{0, 0}, {0, 0}, {20, 20}, {300, 50}, {0, 0}})
            .Object()
            .AddComponent<Text>("Level 1")
            .color = Color::White();
        image("veil", {{0, 0}, {0, 0}, {200, 300}, {200, 200}, {0, 0}}, Color{255, 255, 255, 255}.WithAlpha(0.4f));
        Image& button = image("button", {{0, 0}, {0, 0}, {330, 820}, {120, 120}, {0, 0}}, Color{250, 200, 40, 255});
        button.shape = ImageShape::Ellipse;
        scene.runtime.RunFrame();
    }

    SceneFixture scene;
};

}  // namespace

TEST_F(LayeredFrame, OnePassGivesTheFrameOfTwoPassesPixelForPixel) {
    UiRenderer ui(*scene.canvas);
    const int overlay = scene.renderer.AddOverlay([&](Painter&) { ui.Draw(*scene.canvas); });
    scene.Frame();  // the layer laid after the scene, by the overlay
    const auto twoPasses = Pixels(*scene.canvas);

    scene.renderer.SetLayer(overlay, [&](RenderTarget& target) { return ui.Layer(target); });
    scene.Frame();
    EXPECT_TRUE(Pixels(*scene.canvas) == twoPasses) << "first frame";
    scene.Frame();
    EXPECT_TRUE(Pixels(*scene.canvas) == twoPasses) << "a frame from the same layer";
    EXPECT_EQ(scene.At({270, 45}), Shade(Rgb{40, 40, 60})) << "the bar covers the box's shadow and the wall";
    EXPECT_NE(scene.At({300, 400}), Shade(kBackground)) << "the veil lightens what is under it";
    scene.renderer.SetLayer(0, nullptr);
}

TEST_F(LayeredFrame, OverlaysBeforeTheUisGoUnderItInTheSamePassAndOnesAfterItOver) {
    UiRenderer ui(*scene.canvas);
    auto square = [](float x0, float y0, float x1, float y1, Rgb c) {
        return [=](Painter& painter) {
            const Vec2 corners[] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
            painter.FillConvex(corners, {c[0], c[1], c[2], 255}, {});
        };
    };
    scene.renderer.AddOverlay(square(100, 20, 160, 160, kMagenta));  // half under the bar
    // An overlay that adds another while it draws: the new one comes after the UI's.
    bool added = false;
    scene.renderer.AddOverlay([&](Painter&) {
        if (!std::exchange(added, true)) scene.renderer.AddOverlay(square(380, 30, 420, 60, kRed));
    });
    const int overlay = scene.renderer.AddOverlay([&](Painter&) { ui.Draw(*scene.canvas); });
    scene.Frame();  // two passes: the overlays and the layer each drawn in turn
    const auto twoPasses = Pixels(*scene.canvas);
    EXPECT_EQ(scene.At({130, 80}), Shade(Rgb{40, 40, 60})) << "the bar is over the first overlay's square";
    EXPECT_EQ(scene.At({130, 150}), Shade(kMagenta));
    EXPECT_EQ(scene.At({400, 45}), Shade(kRed)) << "the overlay added while drawing is over the bar";

    scene.renderer.SetLayer(overlay, [&](RenderTarget& target) { return ui.Layer(target); });
    scene.Frame();
    EXPECT_TRUE(Pixels(*scene.canvas) == twoPasses) << "one pass";
    scene.renderer.SetLayer(0, nullptr);
}

namespace {

// A 7x5 picture with a colour and an alpha of its own at every pixel, saved as a PNG.
void WriteGradientPicture(const std::filesystem::path& png) {
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 7, 5, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
            const SDL_Rect dot{x, y, 1, 1};
            SDL_FillRect(pixels, &dot, SDL_MapRGBA(pixels->format, 30 * x, 50 * y, 200, 120 + 20 * y));
        }
    }
    const int saved = IMG_SavePNG(pixels, png.c_str());
    SDL_FreeSurface(pixels);
    ASSERT_EQ(saved, 0);
}

// The frame as a fresh pair of renderers paints it whole, on `target`.
template <class Canvas>
void PaintWhole(Canvas& target) {
    SceneRenderer fresh;
    fresh.SetMaterials(TestMaterials());
    UiRenderer freshUi(target);
    const int freshOverlay = fresh.AddOverlay([&](Painter&) { freshUi.Draw(target); });
    fresh.SetLayer(freshOverlay, [&](RenderTarget& layerTarget) { return freshUi.Layer(layerTarget); });
    fresh.Draw(target);
    target.Present();
}

// One frame of the kept renderer, which must say whether it shows anything new (`changed`),
// then the same frame painted whole by a fresh pair: the two must be alike.
void PlayAndCompare(SceneFixture& scene, OffscreenCanvas& whole, bool changed) {
    scene.runtime.RunFrame();
    const bool shows = scene.renderer.ShowsLastFrame(*scene.canvas);
    EXPECT_EQ(shows, !changed);
    if (!shows) {
        scene.renderer.Draw(*scene.canvas);
        scene.canvas->Present();
    }
    PaintWhole(whole);
    EXPECT_TRUE(Pixels(*scene.canvas) == Pixels(whole));
}

}  // namespace

// Frame after frame, a renderer that paints only the rows that changed (the scene's list and
// the layer's) must give the frame a fresh renderer paints whole; and it must say when a frame
// would show nothing new, so that the window need not draw it.
TEST_F(LayeredFrame, AFramePaintedWhereItChangedIsTheFramePaintedWholeAndAStillOneIsToldApart) {
    UiRenderer ui(*scene.canvas);
    const int overlay = scene.renderer.AddOverlay([&](Painter&) { ui.Draw(*scene.canvas); });
    scene.renderer.SetLayer(
        overlay, [&](RenderTarget& target) { return ui.Layer(target); }, [&] { return ui.ShowsLastFrame(); });
    ObjectRef box = scene.runtime.FindObject("box");
    GameObject* veil = scene.runtime.FindObject("veil").Get();
    GameObject* label = scene.runtime.FindObject("label").Get();
    // A picture scaled up, in the veil's rows beside it: a part drawn again that cut it would
    // stretch it a pixel off, so it must be taken whole or not at all.
    const std::filesystem::path png = std::filesystem::temp_directory_path() / "brikolt_layered_picture.png";
    ASSERT_NO_FATAL_FAILURE(WriteGradientPicture(png));
    ObjectRef canvas = scene.runtime.FindObject("Canvas");
    Image& picture =
        AddRect(scene.runtime, canvas, "picture", {{0, 0}, {0, 0}, {430, 330}, {97, 131}, {0, 0}}).Object().AddComponent<Image>();
    picture.texture = png.string();
    Image& dot = AddRect(scene.runtime, canvas, "dot", {{0, 0}, {0, 0}, {20, 600}, {30, 30}, {0, 0}})
                     .Object()
                     .AddComponent<Image>();
    dot.color = Color{200, 30, 30, 255};
    std::string error;
    auto whole = OffscreenCanvas::Create(error);
    ASSERT_TRUE(whole) << error;
    // What each frame changes, or nothing; ShowsLastFrame must say false exactly when it does.
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"first", [] {}},
        {"nothing", nullptr},
        {"the box falls a little", [&] { box->SetPosition(box->Position() + Vec3{0.0f, -0.37f, 0.0f}); }},
        {"the veil moves down", [&] { veil->GetComponent<UiRect>()->anchoredPosition.y += 41.0f; }},
        {"nothing", nullptr},
        {"the label says more", [&] { label->GetComponent<Text>()->text = "Level 12"; }},
        {"the label grows", [&] { label->SetLocalScale({1.3f, 1.3f, 1.0f}); }},
        {"the veil moves sideways into the picture", [&] { veil->GetComponent<UiRect>()->anchoredPosition.x += 90.0f; }},
        {"a dot moves in rows of its own", [&] { dot.Object().GetComponent<UiRect>()->anchoredPosition.x += 13.0f; }},
        {"the dot moves up beside the picture", [&] { dot.Object().GetComponent<UiRect>()->anchoredPosition.y = 380.0f; }},
        {"the picture is tinted", [&] { picture.color = Color{255, 200, 200, 255}; }},
        {"the box turns and the veil fades",
         [&] {
             box->SetRotation(Quat::FromZDegrees(20.0f));
             veil->GetComponent<Image>()->color = Color{255, 255, 255, 255}.WithAlpha(0.7f);
         }},
        {"the veil goes", [&] { veil->SetActive(false); }},
        {"nothing", nullptr},
        {"the veil comes back", [&] { veil->SetActive(true); }},
        {"the dot goes while the picture moves",
         [&] {
             dot.Object().SetActive(false);
             picture.Object().GetComponent<UiRect>()->anchoredPosition.y += 7.0f;
         }},
        {"the box goes under the bar", [&] { box->SetPosition({0.0f, 4.6f, 0.0f}); }},
    };
    for (const auto& [what, change] : steps) {
        SCOPED_TRACE(what);
        if (change) change();
        PlayAndCompare(scene, *whole, change != nullptr);
    }
    scene.renderer.SetLayer(0, nullptr);
}
