/*
 * Checks how a tree of UI objects becomes pixels. The order tests pass the canvas walk a painter
 * that only notes names, while the others draw through UiRenderer and read pixels back. The
 * objects live in a Runtime, and a destroyed one leaves only when a frame runs, so tests step a
 * frame between such a change and the next draw. The final tests draw one UI in two ways, through
 * a layer onto direct pixels and straight onto a software target, and compare the two frames.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/render/offscreen_canvas.h"
#include "engine/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/detail/ui_painter.h"
#include "engine/ui/detail/ui_walk.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_particle_emitter.h"
#include "engine/ui/ui_renderer.h"
#include "ui_fixture.h"

using namespace Engine;
using UiTest::AddRect;
using UiTest::Layout;
using UiTest::MakeCanvas;
using UiTest::SoftwareTarget;

namespace {

// Notes the object name of each graphic the walk hands over and draws nothing, so draw order and
// left-out objects can be compared as a plain list.
class RecordingPainter : public detail::UiPainter {
public:
    void PaintImage(const Image& image, const UiFrame&) override { names.push_back(image.Object().Name()); }
    void PaintText(const Text& text, const UiFrame&) override { names.push_back(text.Object().Name()); }
    void PaintParticles(const UiParticleEmitter& e, const UiFrame&) override { names.push_back(e.Object().Name()); }
    std::vector<std::string> names;
};

constexpr Color kRed{255, 0, 0, 255};
constexpr Color kBlue{0, 0, 255, 255};
// The background that Clear() leaves, so a pixel different from it counts as drawn.
const Color kBlack = Color::Black();

// Makes the rect first and puts the image on the same object. The returned reference is how tests
// set shape, fill or texture, and it is good only while that object lives.
Image& AddImage(Runtime& runtime, ObjectRef parent, std::string name, Layout layout, Color color) {
    Image& image = AddRect(runtime, parent, std::move(name), layout).Object().AddComponent<Image>();
    image.color = color;
    return image;
}

// A 200x200 square whose top-left corner is at (100, 100).
const Layout kSquare{{0, 0}, {0, 0}, {100, 100}, {200, 200}, {0, 0}};

}  // namespace

TEST(UiDraw, ParentsBeforeChildrenSiblingsInOrderActiveOnly) {
    Runtime runtime;
    ObjectRef canvas = MakeCanvas(runtime);
    // The canvas object may carry a graphic itself, which is painted before its children.
    canvas->AddComponent<Image>();
    ObjectRef a = AddImage(runtime, canvas, "a", {}, kRed).ObjectHandle();
    AddImage(runtime, a, "a1", {}, kRed);
    ObjectRef hidden = AddImage(runtime, a, "hidden", {}, kRed).ObjectHandle();
    // Active in itself, but it must be left out because its parent is switched off.
    AddImage(runtime, hidden, "under hidden", {}, kRed);
    hidden->SetActive(false);
    // Here only the component is disabled while its object stays active, the other way a graphic
    // can drop out.
    AddImage(runtime, a, "switched off", {}, kRed).SetEnabled(false);
    ObjectRef label = runtime.CreateObject("label", a);
    label->AddComponent<Text>("x");
    // Hangs below the outer canvas in the tree, yet nothing under it may show up in the outer
    // canvas's walk.
    ObjectRef nested = MakeCanvas(runtime, "nested canvas");
    nested->SetParent(canvas);
    AddImage(runtime, nested, "in nested canvas", {}, kRed);
    AddImage(runtime, canvas, "b", {}, kRed);

    RecordingPainter painter;
    detail::PaintCanvas(*canvas->GetComponent<Canvas>(), painter);
    // Depth first: all of a's subtree, with label as its last child, comes before a's sibling b.
    EXPECT_EQ(painter.names, (std::vector<std::string>{"Canvas", "a", "a1", "label", "b"}));
}

TEST(UiDraw, GraphicsAddedOrRemovedBetweenWalksAreSeenByTheNext) {
    Runtime runtime;
    ObjectRef canvas = MakeCanvas(runtime);
    ObjectRef a = AddImage(runtime, canvas, "a", {}, kRed).ObjectHandle();
    ObjectRef b = AddRect(runtime, canvas, "b", {}).ObjectHandle();
    // Uses a new painter each time but the same canvas, so a stale list kept from an earlier walk
    // would show.
    auto walk = [&] {
        RecordingPainter painter;
        detail::PaintCanvas(*canvas->GetComponent<Canvas>(), painter);
        return painter.names;
    };
    EXPECT_EQ(walk(), (std::vector<std::string>{"a"}));
    b->AddComponent<Text>("later");
    EXPECT_EQ(walk(), (std::vector<std::string>{"a", "b"}));
    // Destroys only the component. The object stays in the tree and must simply stop being
    // painted.
    runtime.Destroy(*a->GetComponent<Image>());
    runtime.RunFrame();
    EXPECT_EQ(walk(), (std::vector<std::string>{"b"}));
    runtime.Destroy(b);
    // Destruction takes effect at the end of a frame, so the walk is checked only after one has
    // run.
    runtime.RunFrame();
    EXPECT_TRUE(walk().empty());
    b = runtime.CreateObject("made in its place", canvas);
    b->AddComponent<Canvas>();  // a nested canvas: its tree is its own
    b->AddComponent<Image>();
    EXPECT_TRUE(walk().empty());
}

TEST(UiDraw, CanvasesDrawInSortOrder) {
    SoftwareTarget target;
    Runtime runtime;
    // Made first but meant to be drawn last, so that the result depends on sortOrder and not on
    // the order of creation.
    ObjectRef top = MakeCanvas(runtime, "top");
    top->GetComponent<Canvas>()->sortOrder = 1;
    top->AddComponent<Image>().color = kBlue;
    MakeCanvas(runtime, "bottom")->AddComponent<Image>().color = kRed;
    UiRenderer ui(target.Renderer());
    target.Clear();
    ui.Draw();
    EXPECT_EQ(target.Pixel(10, 10), kBlue);
    // The last pixel of the 540x960 view, which shows that a canvas covers it to the far corner.
    EXPECT_EQ(target.Pixel(539, 959), kBlue);
}

TEST(UiDraw, ImagesFillTheirShapeAndTheirFillAmount) {
    struct Probe {
        int x, y;
        bool filled;
    };
    struct Case {
        const char* name;
        ImageShape shape;
        FillMethod fill;
        float amount;
        std::vector<Probe> probes;
    };
    // The square spans pixels 100 to 299, so a quarter is 50 pixels: right to left at 0.25 covers
    // 250 to 299, with 290 filled and 240 not. Radial fills start at the top and turn clockwise: a
    // quarter covers only the upper right, and three quarters leave out only the upper left.
    // Probes keep clear of the fill's edge, where a rounding step could go either way.
    const Case cases[] = {
        {"rect",
         ImageShape::Rect,
         FillMethod::None,
         1,
         {{100, 100, true}, {299, 299, true}, {99, 150, false}, {300, 150, false}}},
        {"rounded corners",
         ImageShape::RoundedRect,
         FillMethod::None,
         1,
         {{101, 101, false}, {200, 101, true}, {200, 200, true}}},
        {"ellipse", ImageShape::Ellipse, FillMethod::None, 1, {{110, 110, false}, {200, 110, true}, {290, 200, true}}},
        {"left to right, half",
         ImageShape::Rect,
         FillMethod::LeftToRight,
         0.5f,
         {{110, 200, true}, {190, 200, true}, {210, 200, false}}},
        {"right to left, a quarter",
         ImageShape::Rect,
         FillMethod::RightToLeft,
         0.25f,
         {{290, 200, true}, {240, 200, false}}},
        {"bottom to top, a quarter",
         ImageShape::Rect,
         FillMethod::BottomToTop,
         0.25f,
         {{200, 290, true}, {200, 240, false}}},
        {"top to bottom, three quarters",
         ImageShape::Rect,
         FillMethod::TopToBottom,
         0.75f,
         {{200, 110, true}, {200, 240, true}, {200, 260, false}}},
        {"radial, a quarter turn",
         ImageShape::Rect,
         FillMethod::Radial,
         0.25f,
         {{250, 150, true}, {150, 150, false}, {250, 250, false}}},
        {"radial, three quarters",
         ImageShape::Ellipse,
         FillMethod::Radial,
         0.75f,
         {{250, 250, true}, {150, 250, true}, {150, 150, false}}},
        {"empty fill", ImageShape::Rect, FillMethod::LeftToRight, 0.0f, {{110, 200, false}}},
    };
    SoftwareTarget target;
    // Made before any Runtime exists and reused for all cases, so drawing has to look up the
    // current Runtime each time and carry nothing over from the last one.
    UiRenderer ui(target.Renderer());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime runtime;
        Image& image = AddImage(runtime, MakeCanvas(runtime), "image", kSquare, kRed);
        image.shape = c.shape;
        // Matters only for the rounded case. Its corner circle is centred on (140, 140), so (101,
        // 101) is about 55 pixels away, outside the radius of 40.
        image.cornerRadius = 40;
        image.fillMethod = c.fill;
        image.fillAmount = c.amount;
        target.Clear();
        ui.Draw();
        for (const Probe& p : c.probes) {
            EXPECT_EQ(target.Pixel(p.x, p.y), p.filled ? kRed : kBlack) << "at " << p.x << ", " << p.y;
        }
    }
}

TEST(UiDraw, AlphaAndTintBlendOverWhatIsBelow) {
    SoftwareTarget target;
    Runtime runtime;
    Image& image = AddImage(runtime, MakeCanvas(runtime), "image", kSquare, kRed);
    UiRenderer ui(target.Renderer());
    image.color = kRed.WithAlpha(0.5f);
    target.Clear();
    ui.Draw();
    // Half of 255 over black is about 128. The tolerance of 2 leaves room for rounding in the
    // blend.
    EXPECT_NEAR(target.Pixel(150, 150).r, 128, 2);
    image.color = kRed;
    // Tint multiplies the colour: 255 * 128 / 255 gives 128 for red, and the full green and blue
    // of the tint change nothing because the image has none.
    image.SetTint({128, 255, 255, 255});
    target.Clear();
    ui.Draw();
    EXPECT_NEAR(target.Pixel(150, 150).r, 128, 2);
}

TEST(UiDraw, AnImageDrawsItsPngTintedByItsColour) {
    const std::filesystem::path png = std::filesystem::temp_directory_path() / "brikolt_ui_test_icon.png";
    {
        SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
        // A single flat colour, so that stretching 4x4 pixels over the 200x200 square cannot alter
        // the pixel read back.
        SDL_FillRect(pixels, nullptr, SDL_MapRGBA(pixels->format, 0, 200, 100, 255));
        ASSERT_EQ(IMG_SavePNG(pixels, png.c_str()), 0);
        SDL_FreeSurface(pixels);
    }
    SoftwareTarget target;
    Runtime runtime;
    ObjectRef canvas = MakeCanvas(runtime);
    // White leaves the picture's own colours as they are, because the image's colour multiplies
    // them.
    Image& image = AddImage(runtime, canvas, "icon", kSquare, Color::White());
    image.texture = png.string();
    // Starts at 300, one pixel past the icon's last column and row, so the two probes cannot
    // disturb each other.
    Image& missing = AddImage(runtime, canvas, "missing", {{0, 0}, {0, 0}, {300, 300}, {50, 50}, {0, 0}}, kBlue);
    missing.texture = "no/such/picture.png";
    UiRenderer ui(target.Renderer());
    // Capturing starts before the first draw, where the missing picture is first looked for. Three
    // draws then give a repeated report the chance to show.
    Log::Capture log;
    for (int frame = 0; frame < 3; ++frame) {
        target.Clear();
        ui.Draw();
    }
    EXPECT_EQ(target.Pixel(200, 200), (Color{0, 200, 100, 255}));
    EXPECT_EQ(target.Pixel(320, 320), kBlue) << "without its picture an image shows its colour";
    EXPECT_EQ(log.Lines().size(), 1u) << "a missing picture is reported once";
    image.color = {255, 128, 255, 255};
    target.Clear();
    ui.Draw();
    // Green is multiplied: 200 * 128 / 255 is about 100.
    EXPECT_NEAR(target.Pixel(200, 200).g, 100, 2);
    std::filesystem::remove(png);
}

TEST(UiDraw, ATextPutsGlyphsInsideItsRectInItsColour) {
    SoftwareTarget target;
    Runtime runtime;
    Text& text = AddRect(runtime, MakeCanvas(runtime), "title", {{0, 0}, {0, 0}, {100, 100}, {300, 80}, {0, 0}})
                     .Object()
                     .AddComponent<Text>("Level 12", 40);
    text.color = kRed;
    UiRenderer ui(target.Renderer());
    // Without a font there would be no ink, and the counts below would fail for a reason that has
    // nothing to do with layout.
    ASSERT_TRUE(ui.HasFont());
    target.Clear();
    ui.Draw();
    // The rect given as its corners: 100 + 300 = 400 across and 100 + 80 = 180 down.
    const int inside = target.CountDifferent(kBlack, 100, 100, 400, 180);
    EXPECT_GT(inside, 300);
    EXPECT_EQ(target.CountDifferent(kBlack), inside) << "nothing outside the text's rect";
    bool red = false;
    // Soft glyph edges are mixed with the background, so one pixel of the exact colour anywhere in
    // the rect is enough.
    for (int y = 100; y < 180 && !red; ++y) {
        for (int x = 100; x < 400 && !red; ++x) red = target.Pixel(x, y) == kRed;
    }
    EXPECT_TRUE(red) << "glyph cores carry the text's colour";

    // Left-aligned glyphs start near the left edge; right-aligned ones end near the right.
    auto firstInkColumn = [&] {
        // Tests strips one pixel wide from the left and returns the first that differs from the
        // background, or -1 if the rect is empty.
        for (int x = 100; x < 400; ++x) {
            if (target.CountDifferent(kBlack, x, 100, x + 1, 180) > 0) return x;
        }
        return -1;
    };
    text.horizontalAlign = HorizontalAlign::Left;
    target.Clear();
    ui.Draw();
    EXPECT_LT(firstInkColumn(), 110);
    text.horizontalAlign = HorizontalAlign::Right;
    target.Clear();
    ui.Draw();
    // The text is narrower than the rect, so pushing it to the right edge has to leave the left
    // part of the rect empty.
    EXPECT_GT(firstInkColumn(), 200);
}

TEST(UiDraw, ATextIsRenderedAgainOnlyWhenItsStringSizeOrWeightChange) {
    SoftwareTarget target;
    Runtime runtime;
    ObjectRef canvas = MakeCanvas(runtime);
    Text& counter = AddRect(runtime, canvas, "counter").Object().AddComponent<Text>("3");
    Text& label = AddRect(runtime, canvas, "label").Object().AddComponent<Text>("Moves");
    UiRenderer ui(target.Renderer());
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            // A frame runs before each draw so that activation and destruction have taken effect
            // by the time the renderer looks.
            runtime.RunFrame();
            ui.Draw();
        }
    };
    frames(5);
    EXPECT_EQ(ui.TextRenderCount(), 2u) << "once each";
    counter.color = kRed.WithAlpha(0.3f);
    // Scaled along with a new colour and alpha in one go, since none of the three may cost a new
    // render.
    counter.Object().SetLocalScale({1.4f, 1.4f, 1});
    frames(3);
    EXPECT_EQ(ui.TextRenderCount(), 2u) << "colour, fades and scale are applied when drawn";
    counter.text = "3";
    frames(1);
    EXPECT_EQ(ui.TextRenderCount(), 2u) << "the same string again is no change";
    counter.text = "2";
    frames(2);
    // Two frames were drawn after the change but only one render was added, so the new texture was
    // kept for the second.
    EXPECT_EQ(ui.TextRenderCount(), 3u);
    label.fontSize = 48;
    frames(1);
    label.bold = true;
    frames(1);
    // One render for the size and one for the weight: 3 + 2 = 5. Each got its own frame, as
    // changes made together could share a render.
    EXPECT_EQ(ui.TextRenderCount(), 5u);
    label.Object().SetActive(false);
    frames(2);
    label.Object().SetActive(true);
    frames(1);
    EXPECT_EQ(ui.TextRenderCount(), 5u) << "a hidden text keeps its texture";
    EXPECT_EQ(ui.CachedTextCount(), 2u);
    runtime.Destroy(label.ObjectHandle());
    // The object goes at the end of this frame, and the draw that follows in the same step already
    // drops its texture.
    frames(1);
    EXPECT_EQ(ui.CachedTextCount(), 1u) << "a destroyed text's texture is let go";
}

// A counter's texture is kept while the new string's ink fits in it, so a string drawn there
// must look as it does in a texture of its own: shorter, longer and taller ink alike.
TEST(UiDraw, AStringInAKeptTextureLooksAsInAFreshOne) {
    // Shows the strings one after another in the same Text and returns the pixels of the last.
    // Target, Runtime and renderer are new for each call, so a call with one string gives the
    // fresh picture to compare with.
    auto draw = [](const std::vector<std::string>& strings) {
        SoftwareTarget target(300, 100);
        Runtime runtime;
        Text& text = AddRect(runtime, MakeCanvas(runtime), "counter", {{0, 0}, {0, 0}, {10, 10}, {280, 80}, {0, 0}})
                         .Object()
                         .AddComponent<Text>("", 36);
        UiRenderer ui(target.Renderer());
        for (const std::string& s : strings) {
            text.text = s;
            // Cleared before each string, so any leftover ink in the result comes from the text's
            // texture and not from the earlier draw.
            target.Clear();
            ui.Draw();
        }
        std::vector<Color> pixels;
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 300; ++x) pixels.push_back(target.Pixel(x, y));
        }
        return pixels;
    };
    // The last string has letters that reach below the line, which makes its ink taller than that
    // of the digits.
    for (const std::string last : {"Moves 2/5", "Moves 10/12", "gy Moves 9"}) {
        SCOPED_TRACE(last);
        const auto fresh = draw({last});
        // Compared pixel by pixel without a tolerance, so a remnant of the longer string or a
        // shift by one pixel fails.
        EXPECT_TRUE(draw({"Moves 100/120 wide", last}) == fresh) << "after a longer string";
        EXPECT_TRUE(draw({"-", last}) == fresh) << "after a shorter, flatter one";
    }
}

TEST(UiDraw, ParticlesDrawWhereTheyFly) {
    SoftwareTarget target;
    Runtime runtime;
    auto& emitter = AddRect(runtime, MakeCanvas(runtime), "burst").Object().AddComponent<UiParticleEmitter>();
    emitter.color = kRed;
    emitter.shape = ImageShape::Ellipse;
    UiRenderer ui(target.Renderer());
    target.Clear();
    ui.Draw();
    // An emitter that has not emitted draws nothing, so all ink counted below comes from Emit.
    EXPECT_EQ(target.CountDifferent(kBlack), 0);
    emitter.Emit(10);
    target.Clear();
    ui.Draw();
    // No frame has run since Emit, so the particles have not moved. The box is centred on (270,
    // 480), the middle of the view.
    EXPECT_GT(target.CountDifferent(kBlack, 220, 430, 320, 530), 30) << "new particles sit on the pivot";
}

TEST(UiDraw, ATextIsRenderedAtTheOutputsOwnResolution) {
    // The window draws the 540x960 view scaled up to the screen; texts are rendered for the
    // screen's pixels, not stretched from the view's (a stretched copy is made of 2x2 blocks).
    SoftwareTarget target(1080, 1920);
    // Makes one view unit two output pixels: the rect at 100, 100 with size 300x80 lands on 200 to
    // 800 across and 200 to 360 down.
    SDL_RenderSetScale(target.Renderer(), 2.0f, 2.0f);
    Runtime runtime;
    AddRect(runtime, MakeCanvas(runtime), "title", {{0, 0}, {0, 0}, {100, 100}, {300, 80}, {0, 0}})
        .Object()
        .AddComponent<Text>("Level 12", 40);
    UiRenderer ui(target.Renderer());
    target.Clear();
    ui.Draw();
    const int inked = target.CountDifferent(kBlack, 200, 200, 800, 360);
    EXPECT_GT(inked, 1200);
    EXPECT_EQ(inked, target.CountDifferent(kBlack)) << "all of it inside the scaled rect";
    // Starts at a bound no count can exceed, because a block with differing pixels holds at least
    // one inked one.
    int fewestMixed = inked;
    // A copy stretched by two is made of even blocks, but they could begin on even or odd pixels.
    // Both grids are counted and the lower count kept, so a stretched copy would come out near 0
    // on the grid it matches.
    for (int offset = 0; offset < 2; ++offset) {
        int mixed = 0;
        // Stops one short of the edge so that the neighbours at x + 1 and y + 1 stay inside the
        // rect.
        for (int y = 200 + offset; y < 359; y += 2) {
            for (int x = 200 + offset; x < 799; x += 2) {
                const Color c = target.Pixel(x, y);
                // Adds 1 for a block whose four pixels are not all alike. Text rendered at full
                // resolution has many of these along its edges.
                mixed += c != target.Pixel(x + 1, y) || c != target.Pixel(x, y + 1) || c != target.Pixel(x + 1, y + 1);
            }
        }
        fewestMixed = std::min(fewestMixed, mixed);
    }
    EXPECT_GT(fewestMixed, inked / 20);
}

// The same UI drawn into direct pixels from the layer, and straight onto a software target.
struct LayeredAndPlain : ::testing::Test {
    void SetUp() override {
        std::string error;
        direct = OffscreenCanvas::Create(error);
        // Create returns null on failure and leaves the reason in error. A fatal failure in SetUp
        // keeps the test body from running, so Frame may use direct without checking it.
        ASSERT_TRUE(direct) << error;
        canvas = MakeCanvas(runtime);
    }
    /// Both frames over `under`; the renderers are made after the UI, as the game makes them.
    void Frame(Color under) {
        // Made on the first call and kept afterwards, so later frames exercise a layer that
        // already holds an earlier picture.
        if (!layered) layered = std::make_unique<UiRenderer>(direct->Renderer());
        if (!drawn) drawn = std::make_unique<UiRenderer>(plain.Renderer());
        SDL_Surface& pixels = *direct->DirectPixels();
        // The background has to be in place before the layer goes on, since see-through parts of
        // the layer let it show.
        SDL_FillRect(&pixels, nullptr, SDL_MapRGB(pixels.format, under.r, under.g, under.b));
        layered->Draw(*direct);
        direct->Present();
        plain.Clear(under);
        drawn->Draw();
    }

    // Members are destroyed in reverse order, so the renderers at the bottom go before the targets
    // they draw with.
    std::unique_ptr<OffscreenCanvas> direct;
    SoftwareTarget plain;
    Runtime runtime;
    ObjectRef canvas;
    std::unique_ptr<UiRenderer> layered;
    std::unique_ptr<UiRenderer> drawn;
};

TEST_F(LayeredAndPlain, DirectPixelsGetTheSameUiFromALayerRedrawnOnChange) {
    Image& bar = AddImage(runtime, canvas, "bar", kSquare, kBlue);
    // Covers 150 to 349 and so lies partly over the opaque bar and partly over nothing, the two
    // cases a half-transparent graphic meets in a layer.
    Image& veil =
        AddImage(runtime, canvas, "veil", {{0, 0}, {0, 0}, {150, 150}, {200, 200}, {0, 0}}, kRed.WithAlpha(0.5f));
    AddRect(runtime, canvas, "label", kSquare).Object().AddComponent<Text>("Level 1").color = Color::White();
    runtime.RunFrame();
    const Color grey{90, 90, 90, 255};
    auto frame = [&] { Frame(grey); };
    // Compares every third pixel both ways to keep the check quick. One step per channel is
    // allowed, because blending into a layer and then onto the frame rounds at different points.
    auto same = [&](const char* when) {
        int differ = 0;
        for (int y = 0; y < 960; y += 3) {
            for (int x = 0; x < 540; x += 3) {
                const auto a = direct->PixelAt(x, y);
                const Color b = plain.Pixel(x, y);
                if (std::abs(a[0] - b.r) > 1 || std::abs(a[1] - b.g) > 1 || std::abs(a[2] - b.b) > 1) ++differ;
            }
        }
        EXPECT_EQ(differ, 0) << when;
    };
    frame();
    same("first frame");
    // Nothing has changed since the last frame, yet the UI must appear again in full over the
    // freshly filled background.
    frame();
    same("unchanged");
    // Changes a colour and hides an object together: the layer has to pick up the new look and
    // also lose what is no longer there.
    bar.color = kRed;
    veil.Object().SetActive(false);
    runtime.RunFrame();
    frame();
    same("after a change");
    // Fixed colours are checked as well, since two frames that were wrong in the same way would
    // still match each other.
    EXPECT_EQ(direct->PixelAt(105, 105), (std::array<std::uint8_t, 3>{255, 0, 0}));
    EXPECT_EQ(direct->PixelAt(320, 320), (std::array<std::uint8_t, 3>{90, 90, 90})) << "the veil is gone";
}

TEST_F(LayeredAndPlain, ALabelOnAnOpaqueBarInTheLayerIsWhatDrawingStraightOntoTheFrameGives) {
    AddImage(runtime, canvas, "bar", kSquare, Color{74, 111, 165, 255});
    AddRect(runtime, canvas, "label", kSquare).Object().AddComponent<Text>("Skip 88").color = Color::White();
    runtime.RunFrame();
    // A bright frame under the bar: a soft glyph edge taken as see-through would show it.
    Frame(Color{250, 250, 250, 255});
    int differ = 0;
    int inked = 0;
    for (int y = 100; y < 300; ++y) {
        for (int x = 100; x < 300; ++x) {
            const auto a = direct->PixelAt(x, y);
            const Color b = plain.Pixel(x, y);
            // Exact in each pixel of the bar, without the tolerance of the test above: over an
            // opaque bar the frame below must have no influence at all.
            differ += a[0] != b.r || a[1] != b.g || a[2] != b.b;
            // 74 is the bar's red, so another value means that the white label has touched the
            // pixel. The count guards against two frames that match only because the label is
            // absent from both.
            inked += b.r != 74;
        }
    }
    EXPECT_GT(inked, 50) << "the label is drawn";
    EXPECT_EQ(differ, 0);
}
