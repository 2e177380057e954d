/*
 * Feeds made-up SDL mouse and touch events to a PointerFeed and checks what reaches Pointer: its
 * raw button and its position in view pixels. Send passes each event on with the fixture's mapping
 * and window size, and its result tells whether the event was used. Pointer's state is shared by
 * the whole process while the feed and mapping are new for each test, so the fixture resets
 * Pointer before and after.
 */
#include <gtest/gtest.h>

#include "engine/input/pointer.h"
#include "engine/window/pointer_feed.h"

using namespace Engine;

namespace {

// A 1080 x 960 window at 1:1: the view sits between bars 270 wide.
struct PointerFeedTest : ::testing::Test {
    PointerFeedTest() {
        Pointer::Reset();
        mapping.box = FitLetterbox(1080, 960, 540, 960);
    }
    ~PointerFeedTest() override { Pointer::Reset(); }

    bool Send(const SDL_Event& e) { return feed.Handle(e, mapping, windowSize); }

    static SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = button;
            e.button.which = which;
        }
        return e;
    }
    SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) const {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x / windowSize.x;  // SDL reports touches as fractions of the window
        e.tfinger.y = y / windowSize.y;
        return e;
    }

    ViewMapping mapping;
    Vec2 windowSize{1080, 960};
    PointerFeed feed;
};

}  // namespace

TEST_F(PointerFeedTest, TheLeftButtonPressesAndReleasesInViewPixels) {
    EXPECT_TRUE(Send(Mouse(SDL_MOUSEBUTTONDOWN, 370, 500)));
    EXPECT_TRUE(Pointer::RawButton());
    // The left bar is 270 wide, so window x 370 is view x 100; y stays the same as there is no bar
    // above.
    EXPECT_EQ(Pointer::Position(), (Vec2{100, 500}));
    EXPECT_TRUE(Send(Mouse(SDL_MOUSEMOTION, 400, 520)));
    EXPECT_EQ(Pointer::Position(), (Vec2{130, 520}));
    EXPECT_TRUE(Send(Mouse(SDL_MOUSEBUTTONUP, 410, 530)));
    EXPECT_FALSE(Pointer::RawButton());
    EXPECT_EQ(Pointer::Position(), (Vec2{140, 530}));
}

TEST_F(PointerFeedTest, APressOverABarIsNoPressAndAHeldPointerStopsAtTheViewsEdge) {
    EXPECT_FALSE(Send(Mouse(SDL_MOUSEBUTTONDOWN, 100, 500)));
    EXPECT_FALSE(Pointer::RawButton());
    EXPECT_FALSE(Send(Mouse(SDL_MOUSEBUTTONUP, 400, 500))) << "the release of an ignored press is ignored too";

    Send(Mouse(SDL_MOUSEBUTTONDOWN, 300, 500));
    Send(Mouse(SDL_MOUSEMOTION, 1000, 500));
    EXPECT_EQ(Pointer::Position(), (Vec2{540, 500}));
    // x 50 lies in the left bar and y -20 above the window, so both are clamped to 0. The release
    // still counts because its press began inside the view, at view x 30.
    EXPECT_TRUE(Send(Mouse(SDL_MOUSEBUTTONUP, 50, -20)));
    EXPECT_FALSE(Pointer::RawButton());
    EXPECT_EQ(Pointer::Position(), (Vec2{0, 0}));
}

TEST_F(PointerFeedTest, OnlyTheFirstOwnerDrivesThePointer) {
    struct Step {
        const char* what;
        SDL_Event event;
        bool used;
    };
    // Each point here lies between window x 270 and 810, inside the view, so a refusal comes from
    // the button, the touch id or the current owner and not from a bar. The order matters: the
    // last mouse press is taken because finger 7 has let go by then.
    const Step steps[] = {
        {"right button", Mouse(SDL_MOUSEBUTTONDOWN, 300, 300, SDL_BUTTON_RIGHT), false},
        {"a touch seen as a mouse", Mouse(SDL_MOUSEBUTTONDOWN, 300, 300, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), false},
        {"first finger down", Finger(SDL_FINGERDOWN, 7, 500, 400), true},
        {"second finger down", Finger(SDL_FINGERDOWN, 8, 600, 400), false},
        {"mouse down while a finger holds", Mouse(SDL_MOUSEBUTTONDOWN, 300, 300), false},
        {"mouse hover while a finger holds", Mouse(SDL_MOUSEMOTION, 300, 300), false},
        {"second finger moves", Finger(SDL_FINGERMOTION, 8, 650, 400), false},
        {"first finger moves", Finger(SDL_FINGERMOTION, 7, 510, 420), true},
        {"second finger up", Finger(SDL_FINGERUP, 8, 650, 400), false},
        {"first finger up", Finger(SDL_FINGERUP, 7, 520, 430), true},
        {"mouse down once free", Mouse(SDL_MOUSEBUTTONDOWN, 300, 300), true},
    };
    for (const Step& s : steps) EXPECT_EQ(Send(s.event), s.used) << s.what;
    EXPECT_EQ(Pointer::Position(), (Vec2{30, 300}));
}

TEST_F(PointerFeedTest, HoverMovesThePointerOnlyOverTheView) {
    EXPECT_TRUE(Send(Mouse(SDL_MOUSEMOTION, 370, 10)));
    EXPECT_EQ(Pointer::Position(), (Vec2{100, 10}));
    EXPECT_FALSE(Send(Mouse(SDL_MOUSEMOTION, 10, 10)));
    EXPECT_EQ(Pointer::Position(), (Vec2{100, 10}));
    EXPECT_FALSE(Pointer::RawButton());
}

TEST_F(PointerFeedTest, LosingTheWindowReleasesAHeldPressWhereItWasLastSeen) {
    Send(Finger(SDL_FINGERDOWN, 1, 400, 400));
    Send(Finger(SDL_FINGERMOTION, 1, 420, 410));
    feed.Cancel();
    EXPECT_FALSE(Pointer::RawButton());
    EXPECT_FALSE(feed.IsHeld());
    // 420 - 270 = 150. The finger's x was divided by the window width and has to be scaled back,
    // which floats may not undo exactly, so a small error is allowed.
    EXPECT_NEAR(Pointer::Position().x, 150.0f, 1e-3f);
    EXPECT_NEAR(Pointer::Position().y, 410.0f, 1e-3f);
    EXPECT_FALSE(Send(Finger(SDL_FINGERUP, 1, 420, 410))) << "its late release is no one's";
}
