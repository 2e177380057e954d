/*
 * Draws small scenes on an offscreen canvas and checks single pixels of the result. Most tests
 * place pieces through a SceneFixture, call Frame() to draw and present, then compare At() with a
 * palette colour. Pixel() turns metres into canvas pixels at 100 to the metre with y flipped, so a
 * probe 0.05 m from an edge is 5 pixels away from it. Frame() does not advance the runtime, so
 * tests that destroy something call RunFrame() before drawing again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/log.h"
#include "scene_fixture.h"

using namespace RenderTest;

namespace {

using Path = OffscreenCanvas::ScenePath;

// Every scene check runs on both ways the scene reaches the pixels: painted straight into the
// surface, and through SDL_RenderGeometry as a window draws it.
struct SceneRendererTest : ::testing::TestWithParam<Path> {
    // GoogleTest builds a new instance for each test and parameter, so no piece is carried from
    // one test to another.
    SceneFixture scene{GetParam()};
};

}  // namespace

namespace Engine {
// Names the path in test listings.
void PrintTo(OffscreenCanvas::ScenePath path, std::ostream* out) {
    *out << (path == OffscreenCanvas::ScenePath::Direct ? "Direct" : "Geometry");
}
}  // namespace Engine

namespace {

// GoogleTest appends this to the test's name, so each result must be unique and hold only letters,
// digits or underscores.
std::string PathName(const ::testing::TestParamInfo<Path>& info) {
    return info.param == Path::Direct ? "Direct" : "Geometry";
}

}  // namespace

TEST_P(SceneRendererTest, ShapesAppearWhereTheCameraPutsThem) {
    scene.Box("red box", {-1.5f, 0.0f, 0.0f}, {1.0f, 1.0f}, "Red");
    scene.Circle("blue circle", {1.5f, 0.0f, 0.0f}, 0.5f, "Blue");
    // The base lies at 2.5 - 0.4 = 2.1 and the material's outline width is 8. The probes below
    // want yellow 4 pixels under the base and background 12 pixels under it, which an 8 pixel ring
    // satisfies.
    scene.Polygon("green triangle", {0.0f, 2.5f, 0.0f}, {{-0.5f, -0.4f}, {0.5f, -0.4f}, {0.0f, 0.5f}}, "OutlinedGreen");
    // Clockwise in the world, so counter-clockwise on screen: the outline must grow it outward too.
    scene.Polygon("clockwise square", {-1.5f, -2.5f, 0.0f},
                  {{-0.4f, 0.4f}, {0.4f, 0.4f}, {0.4f, -0.4f}, {-0.4f, -0.4f}}, "OutlinedGreen");
    scene.Frame();

    struct Probe {
        const char* what;
        Vec2 pixel;
        Rgb expected;
    };
    // Probes stay a few pixels off each edge, so rounding at the rim does not decide them. For the
    // circle of radius 0.5, (0.33, 0.33) is 0.47 from the centre and inside, while (0.4, 0.4) is
    // 0.57 away and outside, though still within the circle's bounding box: a circle drawn as a
    // square would fail there.
    const Probe probes[] = {
        {"box centre", Pixel(-1.5f, 0.0f), kRed},
        {"box, just inside its left edge", Pixel(-1.97f, 0.0f), kRed},
        {"left of the box", Pixel(-2.05f, 0.0f), kBackground},
        {"above the box: no outline on it", Pixel(-1.5f, 0.55f), kBackground},
        {"circle centre", Pixel(1.5f, 0.0f), kBlue},
        {"circle, inside its rim on the diagonal", Pixel(1.5f + 0.33f, 0.33f), kBlue},
        {"circle's box corner, outside the rim", Pixel(1.5f + 0.4f, 0.4f), kBackground},
        {"triangle centre", Pixel(0.0f, 2.4f), kGreen},
        {"just inside the triangle's base", Pixel(0.0f, 2.14f), kGreen},
        {"outline ring below the base", Pixel(0.0f, 2.06f), kYellow},
        {"outline ring above the apex", Pixel(0.0f, 3.05f), kYellow},
        {"past the outline", Pixel(0.0f, 1.98f), kBackground},
        {"clockwise square", Pixel(-1.5f, -2.5f), kGreen},
        {"its outline ring", Pixel(-1.5f, -2.5f + 0.44f), kYellow},
        {"past its outline", Pixel(-1.5f, -2.5f + 0.52f), kBackground},
        {"empty view", Pixel(0.0f, -3.0f), kBackground},
    };
    for (const Probe& p : probes) EXPECT_EQ(scene.At(p.pixel), Shade(p.expected)) << p.what;
}

TEST_P(SceneRendererTest, FartherShapesAreDrawnFirstAndTiesInCreationOrder) {
    struct Case {
        const char* what;
        float firstZ;
        float secondZ;
        Rgb seen;
    };
    // The camera stands at z = -10 and looks towards larger z, so the box with the smaller z is
    // nearer and must cover the other.
    const Case cases[] = {
        {"first made is nearer", 0.0f, 1.0f, kRed},
        {"second made is nearer", 1.0f, 0.0f, kBlue},
        {"same depth: the later one on top", 0.5f, 0.5f, kBlue},
    };
    for (const Case& c : cases) {
        // A fixture per case, since boxes left from an earlier case would lie under the same
        // probe.
        SceneFixture fresh(GetParam());
        fresh.Box("first", {0.0f, 0.0f, c.firstZ}, {2.0f, 2.0f}, "Red");
        // The boxes span x from -1 to 1 and from -0.8 to 1.2, so the probe at 0.1 is inside both
        // and shows whichever was drawn last.
        fresh.Box("second", {0.2f, 0.0f, c.secondZ}, {2.0f, 2.0f}, "Blue");
        fresh.Frame();
        EXPECT_EQ(fresh.At(Pixel(0.1f, 0.0f)), Shade(c.seen)) << c.what;
    }
}

TEST_P(SceneRendererTest, ShapesFollowOffsetScaleTurnAndParent) {
    // A 1 x 0.2 box offset 0.5 to the right, on an object scaled (2, 1) and turned 90 degrees:
    // scaled first it is 2 x 0.2 centred 1 m right, turned it stands 2 m tall centred 1 m up.
    ObjectRef turned = scene.Box("turned", {0.0f, -2.0f, 0.0f}, {1.0f, 0.2f}, "Red");
    turned->GetComponent<BoxCollider2D>()->SetOffset({0.5f, 0.0f});
    // The order matters: turned first and scaled after, the box would be 0.4 wide and reach only
    // from y = -2 to -1, and the top probe at -0.1 would find background.
    turned->SetLocalScale({2.0f, 1.0f, 1.0f});
    turned->SetLocalRotation(Quat::FromZDegrees(90.0f));
    // A 0.5 m circle on a child of a parent scaled 2: drawn 1 m across.
    ObjectRef parent = scene.runtime.CreateObject("parent");
    parent->SetPosition({-1.5f, 2.0f, 0.0f});
    parent->SetLocalScale({2.0f, 2.0f, 1.0f});
    ObjectRef child = scene.Object("child", {0.0f, 0.0f, 0.0f}, "Blue", parent);
    // The radius becomes 0.25 * 2 = 0.5 through the parent's scale alone; the probes at 0.45 and
    // 0.55 sit 5 pixels to either side of that rim.
    child->AddComponent<CircleCollider2D>().SetRadius(0.25f);
    scene.Frame();

    // The turned box covers x from -0.1 to 0.1 and y from -2 to 0.
    EXPECT_EQ(scene.At(Pixel(0.0f, -1.9f)), Shade(kRed)) << "bottom end";
    EXPECT_EQ(scene.At(Pixel(0.0f, -0.1f)), Shade(kRed)) << "top end";
    EXPECT_EQ(scene.At(Pixel(0.0f, 0.1f)), Shade(kBackground)) << "above it";
    EXPECT_EQ(scene.At(Pixel(0.15f, -1.0f)), Shade(kBackground)) << "beside it";
    EXPECT_EQ(scene.At(Pixel(-1.5f + 0.45f, 2.0f)), Shade(kBlue)) << "inside the doubled radius";
    EXPECT_EQ(scene.At(Pixel(-1.5f + 0.55f, 2.0f)), Shade(kBackground)) << "outside it";
}

// Each piece lacks just one of the conditions for being drawn and has a place of its own, so a
// failing probe tells which condition was ignored.
TEST_P(SceneRendererTest, OnlyActiveObjectsWithAnEnabledRendererAndAShapeAreDrawn) {
    ObjectRef inactive = scene.Box("inactive", {-1.5f, 2.0f, 0.0f}, {1.0f, 1.0f}, "Red");
    inactive->SetActive(false);
    ObjectRef parentOff = scene.runtime.CreateObject("inactive parent");
    scene.Box("child of inactive", {1.5f, 2.0f, 0.0f}, {1.0f, 1.0f}, "Red", parentOff);
    // Only the parent is switched off; the child's own active flag is left alone, so the renderer
    // has to take the ancestors into account.
    parentOff->SetActive(false);
    ObjectRef disabled = scene.Box("renderer disabled", {-1.5f, -2.0f, 0.0f}, {1.0f, 1.0f}, "Red");
    disabled->GetComponent<MeshRenderer>()->SetEnabled(false);
    ObjectRef bare = scene.runtime.CreateObject("collider, no renderer");
    bare->SetPosition({1.5f, -2.0f, 0.0f});
    bare->AddComponent<BoxCollider2D>();
    scene.Object("renderer, no collider", {0.0f, 0.0f, 0.0f}, "Red");
    scene.Frame();

    for (Vec2 p : {Pixel(-1.5f, 2.0f), Pixel(1.5f, 2.0f), Pixel(-1.5f, -2.0f), Pixel(1.5f, -2.0f), Pixel(0.0f, 0.0f)}) {
        EXPECT_EQ(scene.At(p), Shade(kBackground)) << "at " << p.x << ", " << p.y;
    }
    // No runtime frame runs between this and the drawing, so the change must show in the very next
    // picture.
    inactive->SetActive(true);
    scene.Frame();
    EXPECT_EQ(scene.At(Pixel(-1.5f, 2.0f)), Shade(kRed)) << "drawn once active again";
}

TEST_P(SceneRendererTest, WhatIsDrawnFollowsObjectsAndRenderersComingAndGoingBetweenFrames) {
    ObjectRef doomed = scene.Box("destroyed", {-1.5f, 2.0f, 0.0f}, {1.0f, 1.0f}, "Red");
    ObjectRef kept = scene.Box("kept", {1.5f, 2.0f, 0.0f}, {1.0f, 1.0f}, "Blue");
    scene.Frame();
    // Without this, the background check after Destroy() would also pass for a box that was never
    // drawn.
    ASSERT_EQ(scene.At(Pixel(-1.5f, 2.0f)), Shade(kRed));
    scene.runtime.Destroy(doomed);
    // Frame() alone runs no runtime frame, so one is run here before the next picture. What is
    // drawn straight after Destroy() is not pinned down by this test.
    scene.runtime.RunFrame();
    scene.Frame();
    EXPECT_EQ(scene.At(Pixel(-1.5f, 2.0f)), Shade(kBackground)) << "a destroyed object is not drawn";
    EXPECT_EQ(scene.At(Pixel(1.5f, 2.0f)), Shade(kBlue));

    // A second renderer draws the object only once the first is gone.
    MeshRenderer& second = kept->AddComponent<MeshRenderer>();
    second.SetMaterial("Green");
    scene.Frame();
    EXPECT_EQ(scene.At(Pixel(1.5f, 2.0f)), Shade(kBlue)) << "the first renderer draws it";
    // GetComponent() gives the first renderer here: if the green one had been destroyed instead,
    // the piece would stay blue and the check below would fail.
    scene.runtime.Destroy(*kept->GetComponent<MeshRenderer>());
    scene.runtime.RunFrame();
    scene.Frame();
    EXPECT_EQ(scene.At(Pixel(1.5f, 2.0f)), Shade(kGreen));

    ObjectRef later = scene.runtime.CreateObject("given a renderer later");
    later->SetPosition({0.0f, -2.0f, 0.0f});
    later->AddComponent<BoxCollider2D>();
    // Drawing once without a renderer matters: the one added below then has to be noticed by a
    // SceneRenderer that has already drawn this object as nothing.
    scene.Frame();
    EXPECT_EQ(scene.At(Pixel(0.0f, -2.0f)), Shade(kBackground));
    later->AddComponent<MeshRenderer>().SetMaterial("Red");
    scene.Frame();
    EXPECT_EQ(scene.At(Pixel(0.0f, -2.0f)), Shade(kRed));
}

// A picture drawn from another object's colliders follows that object's colliders as they
// change, come and go, and follows the renderer to another source.
TEST_P(SceneRendererTest, ShapesFollowTheirSourceAndItsCollidersBetweenFrames) {
    ObjectRef picture = scene.Object("picture", {-1.5f, 2.0f, 0.0f}, "Red");
    // Neither source object has a renderer and both stand away from the picture, so red at the
    // probes can come only from the picture borrowing their shapes.
    ObjectRef boxed = scene.runtime.CreateObject("boxed");
    boxed->SetPosition({1.5f, -3.0f, 0.0f});
    BoxCollider2D& box = boxed->AddComponent<BoxCollider2D>();
    box.SetSize({1.0f, 1.0f});
    ObjectRef round = scene.runtime.CreateObject("round");
    round->SetPosition({1.5f, 3.0f, 0.0f});
    round->AddComponent<CircleCollider2D>().SetRadius(0.3f);
    MeshRenderer& renderer = *picture->GetComponent<MeshRenderer>();
    renderer.shapeSource = boxed;
    const Vec2 centre = Pixel(-1.5f, 2.0f);
    // 0.8 m from the centre: outside a box 1 m wide, whose half width is 0.5, and inside one 2 m
    // wide. It is also outside the circle of radius 0.3 used later.
    const Vec2 edge = Pixel(-1.5f + 0.8f, 2.0f);
    const Vec2 aside = Pixel(-1.5f + 1.0f, 2.0f);
    scene.Frame();
    EXPECT_EQ(scene.At(centre), Shade(kRed)) << "the source's box at the picture's pose";
    EXPECT_EQ(scene.At(edge), Shade(kBackground));

    // Only a value of an existing collider changes here, with no component added and no source
    // switched, so watching for those alone would miss it.
    box.SetSize({2.0f, 2.0f});
    scene.Frame();
    EXPECT_EQ(scene.At(edge), Shade(kRed)) << "the box grown";

    renderer.shapeSource = round;
    scene.Frame();
    EXPECT_EQ(scene.At(centre), Shade(kRed)) << "another source, with no component added or removed";
    EXPECT_EQ(scene.At(edge), Shade(kBackground));

    // The offset puts this box's centre right on the aside probe, so that check does not depend on
    // the default size. The circle still covers the picture's centre until it is destroyed below.
    round->AddComponent<BoxCollider2D>().SetOffset({1.0f, 0.0f});
    scene.Frame();
    EXPECT_EQ(scene.At(aside), Shade(kRed)) << "a collider added to the source";

    scene.runtime.Destroy(*round->GetComponent<CircleCollider2D>());
    scene.runtime.RunFrame();
    scene.Frame();
    EXPECT_EQ(scene.At(centre), Shade(kBackground)) << "a collider taken from the source";
    EXPECT_EQ(scene.At(aside), Shade(kRed));

    // shapeSource is not reassigned, so the renderer itself has to cope with a source that no
    // longer exists.
    scene.runtime.Destroy(round);
    scene.runtime.RunFrame();
    scene.Frame();
    EXPECT_EQ(scene.At(aside), Shade(kBackground)) << "the source gone: the picture's own colliders, none";
}

TEST_P(SceneRendererTest, TheRenderersOwnOutlineWidthOverridesTheMaterials) {
    struct Case {
        const char* material;
        // Empty means SetFloat() is not called. That differs from 0, which is a width of its own
        // and must switch the material's outline off.
        std::optional<float> own;
        bool outlined;
    };
    const Case cases[] = {
        {"Green", std::nullopt, false},
        {"OutlinedGreen", std::nullopt, true},
        {"Green", 9.0f, true},           // what a piece does on hover
        {"OutlinedGreen", 0.0f, false},  // and on hover exit
    };
    for (const Case& c : cases) {
        SceneFixture fresh(GetParam());
        ObjectRef box = fresh.Box("piece", {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f}, c.material);
        if (c.own) box->GetComponent<MeshRenderer>()->SetFloat(SceneRenderer::kOutlineWidth, *c.own);
        fresh.Frame();
        EXPECT_EQ(fresh.At(Pixel(0.0f, 0.0f)), Shade(kGreen));
        // The box's edge is at 0.5, so this probe is 4 pixels outside it, within an outline of
        // either 8 or 9.
        EXPECT_EQ(fresh.At(Pixel(0.54f, 0.0f)), Shade(c.outlined ? kYellow : kBackground))
            << c.material << (c.own ? " with its own width" : "");
    }
}

TEST_P(SceneRendererTest, AnUnknownMaterialDrawsMagentaAndIsLoggedOnce) {
    // Must exist before the first draw to catch its message.
    Log::Capture log;
    scene.Box("odd", {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f}, "NoSuchMaterial");
    scene.Frame();
    scene.Frame();
    EXPECT_EQ(scene.At(Pixel(0.0f, 0.0f)), Shade(kMagenta));
    // Two frames were drawn, so one line shows that the message is not repeated and that drawing
    // logged nothing else.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("NoSuchMaterial"));
}

TEST_P(SceneRendererTest, OverlaysDrawAfterTheSceneUntilRemoved) {
    scene.Box("box", {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f}, "Red");
    const int id = scene.renderer.AddOverlay([](Painter& painter) {
        // Overlay points are canvas pixels, not metres: this square is centred on (270, 480),
        // where the middle of the red box is drawn.
        const Vec2 square[] = {{260, 470}, {280, 470}, {280, 490}, {260, 490}};
        painter.FillConvex(square, {kYellow[0], kYellow[1], kYellow[2], 255});
    });
    scene.Frame();
    EXPECT_EQ(scene.At({270, 480}), Shade(kYellow));
    scene.renderer.RemoveOverlay(id);
    scene.Frame();
    EXPECT_EQ(scene.At({270, 480}), Shade(kRed));
}

TEST_P(SceneRendererTest, ShapesReachingFarOutsideTheViewStillFillIt) {
    // A floor a kilometre wide and a disc far larger than the view: clipped, not dropped.
    scene.Box("floor", {0.0f, -4.0f, 0.0f}, {1000.0f, 1.0f}, "Red");
    // The disc's lowest point is at y = 500 - 497 = 3, which is pixel row 180. Row 100 is
    // therefore inside it and row 480 well below it.
    scene.Circle("huge", {0.0f, 500.0f, 0.0f}, 497.0f, "Blue");
    scene.Frame();
    // The floor spans y from -4.5 to -3.5, rows 830 to 930; the two probes in its middle row lie
    // close to the left and right ends of the 540 pixel view.
    EXPECT_EQ(scene.At({2, 880}), Shade(kRed));
    EXPECT_EQ(scene.At({537, 880}), Shade(kRed));
    EXPECT_EQ(scene.At({270, 100}), Shade(kBlue));
    EXPECT_EQ(scene.At({270, 480}), Shade(kBackground));
}

// The checks are that drawing survives these values and that the sound shapes still appear, not
// what each bad shape leaves behind.
TEST_P(SceneRendererTest, ShapesThatCannotBeDrawnAreSkippedAndTheRestIsDrawn) {
    const float nan = std::nanf("");
    const float inf = INFINITY;
    scene.Box("lost", {nan, 0.0f, 0.0f}, {1.0f, 1.0f}, "Blue");
    scene.Box("everywhere", {0.0f, 0.0f, 0.0f}, {inf, 1.0f}, "Blue");
    scene.Polygon("two points", {0.0f, 0.0f, 0.0f}, {{0.0f, 0.0f}, {1.0f, 1.0f}}, "Blue");
    scene.Circle("no radius", {0.0f, 0.0f, 0.0f}, 0.0f, "Blue");
    scene.Circle("nan radius", {0.0f, 0.0f, 0.0f}, nan, "Blue");
    ObjectRef wide = scene.Box("vast outline", {0.0f, -3.0f, 0.0f}, {0.5f, 0.5f}, "Green");
    // Large but finite, unlike the infinite width below, which counts as no outline. Even if this
    // one floods the view with yellow, the probes hold: its own fill is probed at its centre, the
    // endless box is made later at the same depth, and the marker is nearer.
    wide->GetComponent<MeshRenderer>()->SetFloat(SceneRenderer::kOutlineWidth, 1e30f);
    ObjectRef endless = scene.Box("endless outline", {0.0f, 3.0f, 0.0f}, {0.5f, 0.5f}, "Green");
    endless->GetComponent<MeshRenderer>()->SetFloat(SceneRenderer::kOutlineWidth, inf);
    // At z = -1 it is nearer than the rest, so it is drawn last and shows that the shapes before
    // it did not end the drawing.
    scene.Box("marker", {-2.0f, 0.0f, -1.0f}, {0.5f, 0.5f}, "Red");
    scene.Frame();

    EXPECT_EQ(scene.At(Pixel(-2.0f, 0.0f)), Shade(kRed));
    EXPECT_EQ(scene.At(Pixel(0.0f, 3.0f)), Shade(kGreen)) << "an endless outline is none";
    EXPECT_EQ(scene.At(Pixel(0.0f, -3.0f)), Shade(kGreen));
}

// Covers the whole suite, including the TEST_P defined further down, because GoogleTest expands
// the parameters when the run starts.
INSTANTIATE_TEST_SUITE_P(Paths, SceneRendererTest, ::testing::Values(Path::Direct, Path::Geometry), PathName);

// Built by hand because SceneFixture would add a camera.
TEST(SceneRendererCameraTest, WithoutACameraOnlyABlackBackgroundIsDrawnAndThatIsLoggedOnce) {
    Log::Capture log;
    Runtime runtime;
    SceneRenderer renderer;
    std::string error;
    auto canvas = OffscreenCanvas::Create(error);
    // The canvas is dereferenced right after this, so a failed creation has to end the test.
    ASSERT_TRUE(canvas) << error;
    renderer.Draw(*canvas);
    renderer.Draw(*canvas);
    canvas->Present();
    EXPECT_EQ(Shade(canvas->PixelAt(270, 480)), Shade(Rgb{0, 0, 0}));
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_P(SceneRendererTest, ALiftedShapeDrawsOverTheOverlaysAndAShadowDarkensWhatIsUnderIt) {
    ObjectRef lifted = scene.Box("lifted", {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f}, "Red");
    lifted->GetComponent<MeshRenderer>()->overOverlays = true;
    lifted->GetComponent<MeshRenderer>()->shadow = true;
    scene.renderer.AddOverlay([](Painter& painter) {
        // The panel reaches 20 pixels past the box on each side, as the box covers columns 220 to
        // 320 and rows 430 to 530. Red at the centre is thus possible only if the box is drawn
        // after the overlay.
        const Vec2 cover[] = {{200, 410}, {340, 410}, {340, 550}, {200, 550}};  // a panel over the box
        painter.FillConvex(cover, {kYellow[0], kYellow[1], kYellow[2], 255}, {});
    });
    scene.Frame();
    EXPECT_EQ(scene.At(Pixel(0.0f, 0.0f)), Shade(kRed));
    // Just below the box's bottom edge: the yellow panel, darkened by the shadow the box casts.
    const auto under = scene.At(Pixel(0.0f, -0.53f));
    // Only a drop of more than 20 is asked for, so the shadow's strength can be tuned without
    // breaking this. Blue is not checked, as yellow has just 40 of it to lose.
    EXPECT_LT(under.r, kYellow[0] - 20);
    EXPECT_LT(under.g, kYellow[1] - 20);
    // This point is 15 pixels left of and 15 above the box's nearest corner, so the shadow must
    // not spread that far there.
    EXPECT_EQ(scene.At({205, 415}), Shade(kYellow)) << "the panel away from the box is untouched";
}

TEST(SceneRendererFinish, SoftEdgesAndShadingShowOnTheGeometryPath) {
    SceneFixture scene{OffscreenCanvas::ScenePath::Geometry};
    scene.renderer.edgeFeather = 2.0f;
    ObjectRef box = scene.Box("box", {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f}, "Red");
    box->GetComponent<MeshRenderer>()->shade = 0.3f;
    scene.Frame();
    // The box covers rows 380 to 580, so these two probes lie 5 pixels inside its top and bottom
    // edges.
    const auto top = scene.At(Pixel(0.0f, 0.95f));
    const auto bottom = scene.At(Pixel(0.0f, -0.95f));
    // Green shows the lightening because it starts at 30, while red at 220 has little room to
    // rise; red shows the darkening for the opposite reason.
    EXPECT_GT(top.g, kRed[1] + 20) << "lit from above";
    EXPECT_LT(bottom.r, kRed[0] - 20) << "darker below";
    // One pixel outside the left edge: halfway between the box and the background.
    const auto rim = scene.At({169, 480});
    // The bounds are 56 and 190 around a midpoint of 123, wide enough for the exact falloff to
    // vary but shutting out both a hard edge and no edge at all.
    EXPECT_GT(rim.r, kBackground[0] + 30);
    EXPECT_LT(rim.r, kRed[0] - 30);
}
