/*
 * Checks where UI rects land in canvas coordinates, with y growing downwards and a reference
 * canvas of 540x960. The tests build a canvas and rects through the fixture, change anchors, scale
 * or view size, then read boxes and pivots back from the live objects. No frame is run in between,
 * so the results must follow the current fields at once.
 */
#include <gtest/gtest.h>

#include "engine/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "ui_fixture.h"

using namespace Engine;
using UiTest::AddRect;
using UiTest::Layout;
using UiTest::MakeCanvas;

namespace {

// The tolerance absorbs float rounding in chained anchor and scale arithmetic. A failure is
// reported at these lines, not the caller's, so tests that loop over cases add a SCOPED_TRACE.
void ExpectBox(const UiBox& actual, const UiBox& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

}  // namespace

TEST(UiLayout, AnchorsPlaceAnElementInTheReferenceCanvas) {
    struct Case {
        const char* name;
        Layout layout;
        UiBox expected;
    };
    // An element's size adds to the span between its anchors: the inset case spans 540x960, so -20
    // and -40 leave 520x920, and the centred pivot splits the loss into margins of 10 and 20.
    const Case cases[] = {
        {"centred", {}, {220, 430, 100, 100}},
        {"top-left corner", {{0, 0}, {0, 0}, {20, 30}, {80, 40}, {0, 0}}, {20, 30, 80, 40}},
        {"bottom-right corner", {{1, 1}, {1, 1}, {-10, -10}, {50, 50}, {1, 1}}, {480, 900, 50, 50}},
        {"top bar stretched across", {{0, 0}, {1, 0}, {0, 0}, {0, 120}, {0.5f, 0}}, {0, 0, 540, 120}},
        {"stretched, inset by a negative size", {{0, 0}, {1, 1}, {0, 0}, {-20, -40}, {0.5f, 0.5f}}, {10, 20, 520, 920}},
        {"bottom half, pivot low", {{0, 0.5f}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 1}}, {0, 480, 540, 480}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime runtime;
        UiRect& rect = AddRect(runtime, MakeCanvas(runtime), "element", c.layout);
        ExpectBox(rect.CanvasBox(), c.expected);
    }
}

TEST(UiLayout, AChildIsLaidOutInItsParentsRectAndScaledWithIt) {
    Runtime runtime;
    ObjectRef canvas = MakeCanvas(runtime);
    UiRect& parent = AddRect(runtime, canvas, "parent", {{0, 0}, {0, 0}, {20, 30}, {200, 100}, {0, 0}});
    // The anchor is the parent's bottom-right corner, (220, 130), and the pivot is the child's
    // own, so the box starts 20 and 10 before it.
    UiRect& child = AddRect(runtime, parent.ObjectHandle(), "child", {{1, 1}, {1, 1}, {0, 0}, {20, 10}, {1, 1}});
    ExpectBox(child.CanvasBox(), {200, 120, 20, 10});

    // A plain object between the two passes its parent's rect through untouched.
    ObjectRef group = runtime.CreateObject("group", parent.ObjectHandle());
    UiRect& grandchild = AddRect(runtime, group, "grandchild", {{0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f}});
    ExpectBox(grandchild.CanvasBox(), {20, 30, 200, 100});

    // Scale 2 about the parent's top-left pivot doubles the parent and moves and doubles its child.
    parent.Object().SetLocalScale({2, 2, 1});
    ExpectBox(parent.CanvasBox(), {20, 30, 400, 200});
    ExpectBox(child.CanvasBox(), {380, 210, 40, 20});
}

TEST(UiLayout, ScaleGrowsAnElementAboutItsPivot) {
    Runtime runtime;
    UiRect& rect =
        AddRect(runtime, MakeCanvas(runtime), "icon", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {0.5f, 1}});
    rect.Object().SetLocalScale({1.5f, 0.5f, 1});
    // The pivot, at the bottom centre, stays on (270, 480): half of 150 to its left gives x = 195,
    // and a height of 50 above it gives y = 430.
    ExpectBox(rect.CanvasBox(), {195, 430, 150, 50});
    EXPECT_EQ(rect.CanvasPivot(), (Vec2{270, 480}));
    rect.Object().SetLocalScale({0, 0, 1});
    EXPECT_EQ(rect.CanvasBox().width, 0.0f) << "a pop-in starting at 0 has no area to hit";
}

TEST(UiLayout, TheCanvasFitsTheReferenceLayoutToTheView) {
    struct Case {
        const char* name;
        Vec2 view;
        float scale;
        Vec2 size;
    };
    // The scale is the smaller of the two view-to-reference ratios. For 1080x960 that is min(2, 1)
    // = 1, so the extra width becomes canvas space instead of magnification.
    const Case cases[] = {
        {"reference view", {540, 960}, 1.0f, {540, 960}},
        {"twice as many pixels", {1080, 1920}, 2.0f, {540, 960}},
        {"taller phone", {540, 1200}, 1.0f, {540, 1200}},
        {"wider view", {1080, 960}, 1.0f, {1080, 960}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime runtime;
        ObjectRef object = MakeCanvas(runtime);
        Canvas& canvas = *object->GetComponent<Canvas>();
        canvas.viewSize = c.view;
        EXPECT_FLOAT_EQ(canvas.Scale(), c.scale);
        EXPECT_EQ(canvas.Size(), c.size);
        EXPECT_EQ(canvas.ViewToCanvas(c.view), c.size);
        // Anchored to the bottom edge, an element follows the view's bottom edge.
        UiRect& bar = AddRect(runtime, object, "bar", {{0.5f, 1}, {0.5f, 1}, {0, 0}, {100, 50}, {0.5f, 1}});
        EXPECT_FLOAT_EQ(bar.CanvasBox().Max().y, c.size.y);
    }
}

TEST(UiLayout, AnchoredPositionForPutsThePivotOnACanvasPoint) {
    Runtime runtime;
    ObjectRef canvas = MakeCanvas(runtime);
    UiRect& parent = AddRect(runtime, canvas, "parent", {{1, 0}, {1, 0}, {-40, 60}, {200, 300}, {1, 0}});
    parent.Object().SetLocalScale({0.5f, 2, 1});
    UiRect& icon = AddRect(runtime, parent.ObjectHandle(), "icon",
                           {{0.25f, 0.75f}, {0.25f, 0.75f}, {0, 0}, {10, 10}, {0.5f, 0.5f}});
    const Vec2 target{123, 456};
    // The parent's scaled box is {400, 60, 100, 600}, so the icon's anchor sits at (425, 510). The
    // target is (-302, -54) away from it, and dividing by the parent's scale of (0.5, 2) gives an
    // anchored position of (-604, -27).
    icon.anchoredPosition = icon.AnchoredPositionFor(target);
    EXPECT_NEAR(icon.CanvasPivot().x, target.x, 1e-3f);
    EXPECT_NEAR(icon.CanvasPivot().y, target.y, 1e-3f);
}
