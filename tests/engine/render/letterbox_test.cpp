#include <gtest/gtest.h>

#include "engine/window/letterbox.h"

using namespace Engine;

namespace {

struct Box {
    int x, y, width, height;
    friend bool operator==(const Box&, const Box&) = default;
    friend void PrintTo(const Box& b, std::ostream* out) {
        *out << b.width << "x" << b.height << " at " << b.x << "," << b.y;
    }
};

Box Fit(int w, int h) {
    const Letterbox b = FitLetterbox(w, h, 540, 960);
    return {b.x, b.y, b.width, b.height};
}

}  // namespace

TEST(LetterboxTest, TheViewFitsCentredWithBarsOnTheLongSides) {
    struct Case {
        int outputWidth, outputHeight;
        Box expected;
    };
    const Case cases[] = {
        {540, 960, {0, 0, 540, 960}},      // exact
        {1080, 1920, {0, 0, 1080, 1920}},  // hi-DPI: the view at twice the pixels
        {1080, 960, {270, 0, 540, 960}},   // wide: bars left and right
        {540, 1200, {0, 120, 540, 960}},   // tall: bars above and below
        {1001, 960, {230, 0, 540, 960}},   // an odd leftover goes to the right bar
        {270, 1000, {0, 260, 270, 480}},   // smaller than the view
        {0, 0, {0, 0, 0, 0}},              // minimised
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Fit(c.outputWidth, c.outputHeight), c.expected) << c.outputWidth << "x" << c.outputHeight;
    }
}

TEST(LetterboxTest, WindowPointsMapToViewPixelsAndBarsAreLeftOut) {
    ViewMapping wide;  // a 1080 x 960 window at 1:1: bars of 270 on both sides
    wide.box = FitLetterbox(1080, 960, 540, 960);
    ViewMapping retina;  // a 540 x 960 window on a screen with 2 pixels per point, wider by 2 bars of 100 points
    retina.box = FitLetterbox(1480, 1920, 540, 960);
    retina.pixelsPerPointX = retina.pixelsPerPointY = 2.0f;
    ViewMapping tall;  // half-size window with bars above and below
    tall.box = FitLetterbox(270, 600, 540, 960);

    struct Case {
        const char* what;
        const ViewMapping* mapping;
        Vec2 window;
        std::optional<Vec2> view;
        Vec2 clamped;
    };
    const Case cases[] = {
        {"wide, view's left edge", &wide, {270, 0}, Vec2{0, 0}, {0, 0}},
        {"wide, inside", &wide, {405, 480}, Vec2{135, 480}, {135, 480}},
        {"wide, left bar", &wide, {100, 300}, std::nullopt, {0, 300}},
        {"wide, right bar", &wide, {900, 300}, std::nullopt, {540, 300}},
        {"wide, right edge is outside", &wide, {810, 300}, std::nullopt, {540, 300}},
        {"retina, inside", &retina, {100 + 135, 480}, Vec2{135, 480}, {135, 480}},
        {"retina, left bar", &retina, {50, 480}, std::nullopt, {0, 480}},
        {"tall, inside", &tall, {135, 300}, Vec2{270, 480}, {270, 480}},
        {"tall, top bar", &tall, {135, 30}, std::nullopt, {270, 0}},
        {"tall, bottom bar", &tall, {135, 590}, std::nullopt, {270, 960}},
    };
    for (const Case& c : cases) {
        const std::optional<Vec2> view = c.mapping->ToView(c.window);
        ASSERT_EQ(view.has_value(), c.view.has_value()) << c.what;
        if (view) {
            EXPECT_FLOAT_EQ(view->x, c.view->x) << c.what;
            EXPECT_FLOAT_EQ(view->y, c.view->y) << c.what;
        }
        const Vec2 clamped = c.mapping->ToViewClamped(c.window);
        EXPECT_FLOAT_EQ(clamped.x, c.clamped.x) << c.what;
        EXPECT_FLOAT_EQ(clamped.y, c.clamped.y) << c.what;
    }
}

TEST(LetterboxTest, AMinimisedWindowMapsNothing) {
    ViewMapping none;
    none.box = FitLetterbox(0, 0, 540, 960);
    EXPECT_FALSE(none.ToView({0, 0}));
    const Vec2 clamped = none.ToViewClamped({10, 10});
    EXPECT_EQ(clamped, (Vec2{0, 0}));
}
