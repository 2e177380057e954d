/*
 * Checks the way from an SDL key event to a key seen by game code. KeyOf must give Back for a
 * first press of Escape or the phone's back key, and for no other event listed. Keyboard must then
 * show a press to the next frame and to no later one.
 */
#include <gtest/gtest.h>

#include "engine/input/keyboard.h"
#include "engine/runtime.h"
#include "engine/window/key_feed.h"

using namespace Engine;

TEST(KeyFeed, EscapeAndThePhonesBackKeyAreBackAndNothingElseIs) {
    struct Case {
        const char* name;
        Uint32 type;
        SDL_Scancode scancode;
        Uint8 repeat;
        bool back;
    };
    const Case cases[] = {
        {"Escape", SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, 0, true},
        {"the back key", SDL_KEYDOWN, SDL_SCANCODE_AC_BACK, 0, true},
        {"Escape held: a repeat", SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, 1, false},
        {"Escape let go", SDL_KEYUP, SDL_SCANCODE_ESCAPE, 0, false},
        {"another key", SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_Event e{};
        e.type = c.type;
        e.key.keysym.scancode = c.scancode;
        e.key.repeat = c.repeat;
        // Comparing with Back alone leaves open what KeyOf gives for the other events.
        EXPECT_EQ(KeyOf(e) == Key::Back, c.back);
    }
}

TEST(KeyFeed, APressIsSeenByTheNextFrameOnly) {
    Keyboard::Reset();
    Runtime runtime;
    // A frame is run first, so the presses below fall between two frames.
    runtime.RunFrame();
    Keyboard::Press(Key::Back);
    Keyboard::Press(Key::Back);
    EXPECT_FALSE(Keyboard::GetKeyDown(Key::Back)) << "not the frame already run";
    int seen = 0;
    for (int i = 0; i < 3; ++i) {
        runtime.RunFrame();
        seen += Keyboard::GetKeyDown(Key::Back) ? 1 : 0;
    }
    EXPECT_EQ(seen, 1) << "two presses between frames are one, seen once";
    // Keyboard state is static and outlives the runtime, so nothing is left for the next test.
    Keyboard::Reset();
}
