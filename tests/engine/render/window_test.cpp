// A real window: under X (xvfb-run), or SDL's offscreen video driver where there is no display.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "engine/input/pointer.h"
#include "engine/log.h"
#include "engine/window/window.h"
#include "engine/window/window_loop.h"
#include "scene_fixture.h"

using namespace RenderTest;

namespace {

// The GL drivers behind a window keep allocations to the end of the process, in libraries that
// are unloaded by then (so no suppression can name them); they are not ours to check.
struct WindowTest : ::testing::Test {
#if defined(__SANITIZE_ADDRESS__)
    // Leak checks are off from the fixture's constructor to its destructor, which spans the whole
    // test body. The calls have to stay paired, or checks would remain off for the tests that
    // follow.
    WindowTest() { __lsan_disable(); }
    ~WindowTest() override { __lsan_enable(); }
#endif
};

std::unique_ptr<Window> OpenHidden(WindowSettings settings) {
    settings.hidden = true;
    std::string error;
    auto window = Window::Open(settings, error);
    // A function that returns a value cannot use a fatal ASSERT. The failure is recorded and null
    // returned, which is why each caller leaves its test when there is no window.
    if (!window) ADD_FAILURE() << error;
    return window;
}

// The whole output, read back before presenting (what is behind a presented frame is undefined).
Shade OutputPixel(SDL_Renderer* r, int x, int y) {
    // Drawing may leave a scale and a viewport on the renderer. They are reset so that (x, y)
    // counts plain output pixels and nothing clips the read; the old values are not put back.
    SDL_RenderSetScale(r, 1.0f, 1.0f);
    SDL_RenderSetViewport(r, nullptr);
    Uint32 value = 0;
    const SDL_Rect one{x, y, 1, 1};
    // The last argument is the pitch in bytes: a row of one 4-byte pixel.
    SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_RGB888, &value, 4);
    return Shade(Rgb{static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
                     static_cast<std::uint8_t>(value)});
}

}  // namespace

TEST_F(WindowTest, AWideWindowLetterboxesTheViewAndMapsThePointerIntoIt) {
    SceneFixture scene;
    scene.Box("box", {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f}, "Red");
    auto window = OpenHidden({.width = 1080, .height = 960});
    if (!window) return;
    ASSERT_TRUE(window->PumpEvents());
    // A window twice as wide as the 540 by 960 view leaves (1080 - 540) / 2 = 270 pixels on each
    // side when one point is one pixel.
    const Letterbox& box = window->Mapping().box;
    ASSERT_GT(box.x, 0) << "bars at the sides";

    window->BeginFrame();
    scene.renderer.Draw(*window);
    SDL_Renderer* r = window->Renderer();
    const int outputCentreX = box.x + box.width / 2;
    const int outputCentreY = box.y + box.height / 2;
    EXPECT_EQ(OutputPixel(r, box.x / 2, outputCentreY), Shade(Rgb{0, 0, 0})) << "left bar";
    EXPECT_EQ(OutputPixel(r, outputCentreX, outputCentreY), Shade(kRed)) << "the box in the middle of the view";
    EXPECT_EQ(OutputPixel(r, box.x + box.width / 10, outputCentreY), Shade(kBackground)) << "the view's background";
    window->Present();

    // The pointer's state is static and outlives a test, so it is cleared before the press and
    // again at the end; otherwise the next test could start with the button down.
    Pointer::Reset();
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    // Mouse events come in window points while the letterbox is in output pixels, hence the
    // division. A quarter of the way across the view is 540 / 4 = 135 and the middle is 480, as
    // expected below; the tolerance of 1 takes up the cut to whole points.
    press.button.x = static_cast<int>(static_cast<float>(box.x + box.width / 4) / window->Mapping().pixelsPerPointX);
    press.button.y = static_cast<int>(static_cast<float>(outputCentreY) / window->Mapping().pixelsPerPointY);
    SDL_PushEvent(&press);
    ASSERT_TRUE(window->PumpEvents());
    EXPECT_TRUE(Pointer::RawButton());
    EXPECT_NEAR(Pointer::Position().x, 135.0f, 1.0f);
    EXPECT_NEAR(Pointer::Position().y, 480.0f, 1.0f);
    Pointer::Reset();
}

// A finger and the mouse, sent after a drawn frame (as they come on a phone: between frames),
// reach the same view point on windows of every shape, the window resized between them.
TEST_F(WindowTest, FingerAndMouseLandOnTheSameViewPointInAResizedWindowOfAnyShape) {
    auto window = OpenHidden({.width = 540, .height = 960});
    if (!window) return;
    SDL_Window* sdlWindow = SDL_RenderGetWindow(window->Renderer());
    struct Case {
        int width, height;
        const char* what;
    };
    const Vec2 targets[] = {{40.0f, 60.0f}, {270.0f, 480.0f}, {500.0f, 900.0f}};
    for (const Case c : {Case{540, 960, "the view's own shape"}, Case{1000, 600, "wide: bars at the sides"},
                         Case{390, 844, "a tall phone: bars above and below"}, Case{700, 700, "square"}}) {
        SCOPED_TRACE(c.what);
        SDL_SetWindowSize(sdlWindow, c.width, c.height);
        // The pump has to take in the resize before the mapping is read, since the points below
        // are computed from it.
        ASSERT_TRUE(window->PumpEvents());
        int w = 0, h = 0;
        SDL_GetWindowSize(sdlWindow, &w, &h);
        // A window manager may change a requested size. GTEST_SKIP leaves the whole test, so the
        // remaining shapes are not tried either.
        if (w != c.width || h != c.height) GTEST_SKIP() << "the display gave the window another size";
        const ViewMapping& m = window->Mapping();
        for (const Vec2 target : targets) {
            // The window point over `target`, from the letterbox the frame was drawn in.
            const Vec2 point{(m.box.x + target.x * m.box.ScaleX()) / m.pixelsPerPointX,
                             (m.box.y + target.y * m.box.ScaleY()) / m.pixelsPerPointY};
            // At 1000 by 600 and one pixel per point the scale is 600 / 960 = 0.625 and the view
            // about 337 wide between bars of about 331, so view x 270 comes to about 331 + 169 =
            // 500 in the window.
            window->BeginFrame();
            window->Present();
            Pointer::Reset();
            SDL_Event finger{};
            finger.type = SDL_FINGERDOWN;
            finger.tfinger.fingerId = 7;
            // SDL gives finger positions as fractions of the window from 0 to 1, unlike the
            // mouse's points.
            finger.tfinger.x = point.x / static_cast<float>(w);
            finger.tfinger.y = point.y / static_cast<float>(h);
            SDL_PushEvent(&finger);
            // The finger is lifted in the same pump, so the position has to outlast the touch, and
            // no finger is left down when the mouse takes its turn. SDL_PushEvent copies the
            // event, so one struct serves for both.
            finger.type = SDL_FINGERUP;
            SDL_PushEvent(&finger);
            ASSERT_TRUE(window->PumpEvents());
            EXPECT_NEAR(Pointer::Position().x, target.x, 1.5f) << "finger";
            EXPECT_NEAR(Pointer::Position().y, target.y, 1.5f) << "finger";

            window->BeginFrame();
            window->Present();
            Pointer::Reset();
            SDL_Event press{};
            press.type = SDL_MOUSEBUTTONDOWN;
            press.button.button = SDL_BUTTON_LEFT;
            press.button.x = static_cast<int>(std::lround(point.x));
            press.button.y = static_cast<int>(std::lround(point.y));
            SDL_PushEvent(&press);
            ASSERT_TRUE(window->PumpEvents());
            EXPECT_TRUE(Pointer::RawButton());
            // A rounded point can be half a point off, which is more view pixels the smaller the
            // scale, so the tolerance is divided by it: at 0.625 it is 1.5 / 0.625 + 1 = 3.4.
            EXPECT_NEAR(Pointer::Position().x, target.x, 1.5f / m.box.ScaleX() + 1.0f) << "mouse";
            EXPECT_NEAR(Pointer::Position().y, target.y, 1.5f / m.box.ScaleY() + 1.0f) << "mouse";
            press.type = SDL_MOUSEBUTTONUP;
            SDL_PushEvent(&press);
            ASSERT_TRUE(window->PumpEvents());
        }
    }
    Pointer::Reset();
}

// A page whose frames stopped while hidden gets its hidden and shown events in one pump: that
// frame still counts as hidden, so the time it was away never reaches the game.
TEST_F(WindowTest, BeingShownAgainIsToldAtTheFrameAfterItArrives) {
    auto window = OpenHidden({});
    if (!window) return;
    std::vector<bool> told;
    window->onShownChanged = [&](bool shown) { told.push_back(shown); };
    auto send = [&](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        e.window.windowID = SDL_GetWindowID(SDL_RenderGetWindow(window->Renderer()));
        SDL_PushEvent(&e);
    };
    send(SDL_WINDOWEVENT_SHOWN);
    ASSERT_TRUE(window->PumpEvents());
    EXPECT_TRUE(told.empty()) << "shown while never hidden is nothing new";
    send(SDL_WINDOWEVENT_HIDDEN);
    // A second hidden event is no change and must not be reported again. The shown event in the
    // same pump is held back until the next one.
    send(SDL_WINDOWEVENT_HIDDEN);
    send(SDL_WINDOWEVENT_SHOWN);
    ASSERT_TRUE(window->PumpEvents());
    EXPECT_EQ(told, std::vector<bool>{false}) << "hidden at once, once";
    ASSERT_TRUE(window->PumpEvents());
    EXPECT_EQ(told, (std::vector<bool>{false, true})) << "shown a frame later";
    ASSERT_TRUE(window->PumpEvents());
    EXPECT_EQ(told.size(), 2u);
}

TEST_F(WindowTest, OnTheSoftwareRendererTheViewIsPaintedIntoTheWindowsOwnPixelsUnlessScaled) {
    SceneFixture scene;
    scene.Box("box", {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f}, "Red");
    // SDL reads the hint when the renderer is created, so it has to be set before the window
    // opens. It is reset straight after so that later windows choose their driver as usual.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    auto window = OpenHidden({.width = 540, .height = 960});
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    if (!window) return;
    ASSERT_EQ(window->RendererName(), "software");
    SDL_Window* sdlWindow = SDL_RenderGetWindow(window->Renderer());

    struct Size {
        int width, height;
        bool direct;
        const char* what;
    };
    // Bars do not stop the view from being painted straight into the window's pixels, but scaling
    // does: at 270 by 480 the scale is 0.5, so DirectPixels must be null and the frame still come
    // out right.
    for (const Size size :
         {Size{540, 960, true, "one output pixel per view pixel"},
          Size{1080, 960, true, "the same, with bars at the sides"}, Size{270, 480, false, "scaled to half"}}) {
        SCOPED_TRACE(size.what);
        SDL_SetWindowSize(sdlWindow, size.width, size.height);
        ASSERT_TRUE(window->PumpEvents());
        const Letterbox& box = window->Mapping().box;
        // Makes sure the requested size was taken up: both bars and the view must add up to the
        // width, with one pixel allowed for an odd remainder. For 1080 that is 270 + 540 + 270.
        if (box.x + box.width + box.x < size.width - 1 || box.height != size.height) {
            GTEST_SKIP() << "the display gave the window another size";
        }
        SDL_Renderer* r = window->Renderer();
        // Whatever the output held before: the frame must cover all of it.
        SDL_RenderSetScale(r, 1.0f, 1.0f);
        SDL_RenderSetViewport(r, nullptr);
        SDL_SetRenderDrawColor(r, 255, 255, 255, 255);
        SDL_RenderClear(r);
        window->BeginFrame();
        EXPECT_EQ(window->DirectPixels() != nullptr, size.direct);
        scene.renderer.Draw(*window);
        EXPECT_EQ(OutputPixel(r, box.x + box.width / 2, box.y + box.height / 2), Shade(kRed));
        EXPECT_EQ(OutputPixel(r, box.x + box.width / 10, box.y + box.height / 10), Shade(kBackground));
        if (box.x > 0) {
            EXPECT_EQ(OutputPixel(r, box.x / 2, box.height / 2), Shade(Rgb{0, 0, 0})) << "left bar";
        }
        window->Present();
    }
}

TEST_F(WindowTest, TheLoopRunsFramesDrawsEachAndStopsOnQuit) {
    Runtime runtime(ClockKind::Real);
    auto window = OpenHidden({});
    if (!window) return;
    int drawn = 0;
    const FrameStats stats = RunWindowLoop(runtime, *window, [&](Window&) { ++drawn; }, {.maxFrames = 3});
    EXPECT_EQ(drawn, 3);
    EXPECT_EQ(runtime.Time().FrameCount(), 3u);
    EXPECT_EQ(stats.frames.Count(), 3u);
    EXPECT_EQ(stats.work.Count(), 3u);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // No maxFrames here, so the quit has to end this run. It is already queued, and the loop must
    // take in events before it draws its first frame.
    RunWindowLoop(runtime, *window, [&](Window&) { ++drawn; });
    EXPECT_EQ(drawn, 3) << "no frame after the quit";
}

// A frame that would show what the window shows is neither drawn nor presented, while the
// runtime's frames run on; a window uncovered or resized is drawn again at once.
TEST_F(WindowTest, AStillFrameIsNotDrawnAndAnUncoveredWindowIsDrawnAgain) {
    Runtime runtime(ClockKind::Real);
    auto window = OpenHidden({});
    if (!window) return;
    int drawn = 0;
    bool still = true;
    // Although still is true from the start, frame 1 is drawn; frames 2 to 4 are skipped but count
    // in the runtime and the stats.
    const FrameStats stats = RunWindowLoop(runtime, *window, [&](Window&) { ++drawn; },
                                           {.maxFrames = 4, .showsLastFrame = [&] { return still; }});
    EXPECT_EQ(drawn, 1) << "only the first frame: nothing was on screen yet";
    EXPECT_EQ(runtime.Time().FrameCount(), 4u);
    EXPECT_EQ(stats.frames.Count(), 4u);

    // Kept across the steps, as it remembers whether a frame is on screen. Being new, it knows of
    // none, so the first step draws even though still is true.
    StillFrames frames([&] { return still; });
    auto step = [&] { return StepWindowFrame(runtime, *window, [&](Window&) { ++drawn; }, nullptr, &frames); };
    drawn = 0;
    EXPECT_EQ(step(), FrameStep::Presented);
    EXPECT_EQ(step(), FrameStep::Still);
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    SDL_PushEvent(&exposed);
    EXPECT_EQ(step(), FrameStep::Presented) << "uncovered";
    EXPECT_EQ(step(), FrameStep::Still);
    still = false;
    EXPECT_EQ(step(), FrameStep::Presented) << "something changed";
    // Of the five steps the first, third and fifth were drawn, the second and fourth skipped.
    EXPECT_EQ(drawn, 3);
    EXPECT_EQ(frames.Skipped(), 2u);
}

TEST_F(WindowTest, StartUpWorkWaitsForTheFirstPresentedFrame) {
    Runtime runtime(ClockKind::Real);
    auto window = OpenHidden({});
    if (!window) return;
    int drawn = 0;
    std::vector<int> ranAfter;  // frames drawn when the work ran
    // Stores how many frames were drawn when the work ran: a single 1 means it ran once, after the
    // first frame and before the second was drawn.
    LoopSettings settings{.maxFrames = 3, .afterFirstPresent = [&] { ranAfter.push_back(drawn); }};
    RunWindowLoop(
        runtime, *window, [&](Window&) { ++drawn; }, settings);
    EXPECT_EQ(ranAfter, std::vector<int>{1});
    // A run of one frame ends before it: nothing waits on work the run never shows.
    ranAfter.clear();
    RunWindowLoop(runtime, *window, [&](Window&) { ++drawn; },
                  {.maxFrames = 1, .afterFirstPresent = [&] { ranAfter.push_back(drawn); }});
    EXPECT_TRUE(ranAfter.empty());
}

TEST_F(WindowTest, TheRendererInUseIsLoggedOnce) {
    // The capture has to exist before the window opens, since the line is logged while opening.
    Log::Capture log;
    auto window = OpenHidden({});
    if (!window) return;
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("renderer " + window->RendererName()));
}

namespace {
// Spawns the scene's content on its first run, as the level spawner does.
struct SpawnOnStart : Component {
    // The object appears when the component starts, not when the scene is built, so for a while
    // the scene is in place without it. The test below looks for a frame drawn in that gap.
    void OnStart() override { Runtime::Current()->CreateObject("Spawned"); }
};
// Reloads the active scene on the frame it is told to.
struct ReloadAt : Component {
    std::uint64_t frame = 0;
    void OnUpdate() override {
        Runtime& runtime = *Runtime::Current();
        // The rebuilt scene has a ReloadAt for frame 3 too, but the runtime's count runs on across
        // the load, so the comparison does not hold again and there is one reload.
        if (runtime.Time().FrameCount() == frame) runtime.Scenes().LoadScene(runtime.Scenes().ActiveBuildIndex());
    }
};
}  // namespace

TEST_F(WindowTest, NoFrameIsShownBetweenASceneSwitchAndItsFirstRuns) {
    Runtime runtime(ClockKind::Real);
    runtime.Scenes().Register("Level", [](Runtime& rt) {
        rt.CreateObject("Spawner")->AddComponent<SpawnOnStart>();
        rt.CreateObject("Reloader")->AddComponent<ReloadAt>().frame = 3;
    });
    runtime.Scenes().ActivateNow(0);
    auto window = OpenHidden({});
    if (!window) return;
    int drawn = 0, empty = 0;
    RunWindowLoop(runtime, *window,
                  [&](Window&) {
                      ++drawn;
                      if (!runtime.FindObject("Spawned")) ++empty;
                  },
                  {.maxFrames = 6});
    // The first activation makes the serial 1 and the reload 2.
    EXPECT_EQ(runtime.Scenes().ActiveSceneSerial(), 2) << "the scene was reloaded";
    EXPECT_EQ(empty, 0) << "a frame showed the reloaded scene before its content was spawned";
    // Six runtime frames less the one in which the scene is switched.
    EXPECT_EQ(drawn, 5) << "only the switching frame is skipped";
}
