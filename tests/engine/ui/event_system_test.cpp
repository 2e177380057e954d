/*
 * Checks how pointer presses and the back key reach buttons, sliders and panels, and which presses
 * game code still gets to read. A typical test builds a scene struct, feeds Pointer or Keyboard
 * through static calls, runs frames so that the input is handled, then compares counters and
 * component state. That static input state is not part of a Runtime, so the scene structs reset it
 * on construction and again on destruction. A press taken by the UI is claimed, which GameReader
 * confirms by counting nothing. Default canvas positions are on a 540 x 960 view; the slider tests
 * double it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/input/keyboard.h"
#include "engine/input/pointer.h"
#include "engine/runtime.h"
#include "engine/template.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/panel.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_raycast.h"
#include "ui_fixture.h"

using namespace Engine;
using UiTest::AddRect;
using UiTest::MakeCanvas;

namespace {

// Game code: reads the pointer in its update, as the pieces' input does.
class GameReader : public Component {
public:
    // The counters stay at zero only if the UI claims a press before this update reads the pointer
    // in the same frame, so they test the order within a frame as well as the claim itself.
    void OnUpdate() override {
        if (Pointer::GetButtonDown()) downs++;
        if (Pointer::GetButtonUp()) ups++;
    }
    int downs = 0;
    int ups = 0;
};

// The centre of the view, and so of the button: 270 ± 100 across and 480 ± 50 down. The other
// point keeps the same x but lies 170 past the button's edge at y 530.
constexpr Vec2 kOnButton{270, 480};  // the button spans (170, 430) to (370, 530)
constexpr Vec2 kOffButton{270, 700};

struct Scene {
    Runtime runtime;
    // These pointers are borrowed: the components live on objects created in the runtime, so they
    // must not be used after it is gone or after their object is destroyed.
    GameReader* game = nullptr;
    Button* button = nullptr;
    Image* image = nullptr;
    int clicks = 0;

    Scene() {
        Pointer::Reset();
        game = &runtime.CreateObject("game")->AddComponent<GameReader>();
        UiRect& rect =
            AddRect(runtime, MakeCanvas(runtime), "button", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}});
        // The image is what the pointer hits: with its raycastTarget off, a press on the button
        // goes unclaimed. It also carries the tint that the button changes with its state.
        image = &rect.Object().AddComponent<Image>();
        button = &rect.Object().AddComponent<Button>();
        // The handler holds this, so a Scene has to stay where it was built for as long as the
        // button can be clicked.
        button->onClick.Subscribe([this] { ++clicks; });
    }
    // Without this, a test that ends with the pointer held or claimed would hand that state to the
    // next one.
    ~Scene() { Pointer::Reset(); }

    // Gives press, move and release a frame each, so the press is handled before the pointer moves
    // and the move before it is let go. A click therefore depends on where both ends land, not on
    // input merged into one frame.
    void Tap(Vec2 down, Vec2 up) {
        Pointer::Press(down);
        runtime.RunFrame();
        Pointer::Move(up);
        runtime.RunFrame();
        Pointer::Release(up);
        runtime.RunFrame();
    }
};

}  // namespace

TEST(UiEvents, AClickRunsTheHandlersOnceAndTheGameNeverSeesThePress) {
    Scene scene;
    std::vector<std::string> order;
    scene.button->onClick.Subscribe([&] { order.push_back("first"); });
    scene.button->onClick.Subscribe([&] { order.push_back("second"); });

    Pointer::Press(kOnButton);
    scene.runtime.RunFrame();
    EXPECT_TRUE(Pointer::IsClaimed());
    EXPECT_FALSE(Pointer::GetButtonDown()) << "game code in the same frame reads no press";
    EXPECT_TRUE(scene.button->IsPressed());
    EXPECT_EQ(scene.image->Tint(), scene.button->pressedTint);
    EXPECT_EQ(scene.clicks, 0) << "a press alone is no click";

    Pointer::Release(kOnButton);
    scene.runtime.RunFrame();
    EXPECT_EQ(scene.clicks, 1);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(scene.button->IsPressed());
    EXPECT_EQ(scene.image->Tint(), scene.button->normalTint);

    // Extra frames with no new input would reveal a click that repeats or a release that reaches
    // the game late.
    scene.runtime.RunFrames(5);
    EXPECT_EQ(scene.clicks, 1);
    EXPECT_EQ(scene.game->downs, 0);
    EXPECT_EQ(scene.game->ups, 0) << "the release of a claimed press is hidden too";
}

TEST(UiEvents, OnlyAPressAndAReleaseOnAnInteractableButtonClick) {
    struct Case {
        const char* name;
        bool interactable;
        Vec2 down, up;
        int clicks;
        bool gameSeesIt;
    };
    // The third case releases at (171, 431), one unit inside the button's corner at (170, 430), so
    // a release need not match the press point to click. The last case shows that a disabled
    // button still blocks: the game reads neither press nor release although nothing is clicked.
    const Case cases[] = {
        {"tap on the button", true, kOnButton, kOnButton, 1, false},
        {"dragged off before the release", true, kOnButton, kOffButton, 0, false},
        {"dragged off and back", true, kOnButton, {171, 431}, 1, false},
        {"pressed beside it, released on it", true, kOffButton, kOnButton, 0, true},
        {"not interactable: taken, but no click", false, kOnButton, kOnButton, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new Scene for each case starts the click and game counters at zero and resets the
        // pointer.
        Scene scene;
        scene.button->SetInteractable(c.interactable);
        scene.Tap(c.down, c.up);
        EXPECT_EQ(scene.clicks, c.clicks);
        EXPECT_EQ(scene.game->downs, c.gameSeesIt ? 1 : 0);
        EXPECT_EQ(scene.game->ups, c.gameSeesIt ? 1 : 0);
    }
}

// Press and release both arrive before the first frame, so the UI has to handle the two in order
// from one frame's input. Reading just the final held state would miss the tap. The extra frames
// check that it is not counted again.
TEST(UiEvents, ATapBetweenTwoFramesStillClicksOnce) {
    Scene scene;
    Pointer::Press(kOnButton);
    Pointer::Release(kOnButton);
    scene.runtime.RunFrames(3);
    EXPECT_EQ(scene.clicks, 1);
    EXPECT_EQ(scene.game->downs + scene.game->ups, 0);
}

TEST(UiEvents, ANonInteractableButtonShowsItAndIgnoresClick) {
    Scene scene;
    scene.button->SetInteractable(false);
    EXPECT_EQ(scene.image->Tint(), scene.button->disabledTint);
    // Calling Click directly bypasses the pointer, so this shows that the button itself refuses
    // while disabled, not just the event system.
    scene.button->Click();
    EXPECT_EQ(scene.clicks, 0);
    scene.button->SetInteractable(true);
    scene.button->Click();
    EXPECT_EQ(scene.clicks, 1);
}

// Claimed and clicks are separate expectations because they tell two outcomes apart: claimed with
// no click means something above took the press, while unclaimed with no click means nothing was
// hit. Arrangements run after the Scene is built, so objects they add under the same canvas come
// later than the button and lie over it.
TEST(UiEvents, WhatIsOnTopTakesThePress) {
    struct Case {
        const char* name;
        void (*arrange)(Scene&);
        int clicks;
        bool claimed;
    };
    const Case cases[] = {
        {"a panel drawn over the button",
         [](Scene& s) {
             ObjectRef panel = s.runtime.CreateObject("panel", s.runtime.FindObject("Canvas"));
             panel->AddComponent<Panel>();
         },
         0, true},
        {"a label on the button that takes the pointer",
         [](Scene& s) {
             // A child of the button, so the press lands on the label and the click still reaches
             // the button above it in the hierarchy.
             ObjectRef label = s.runtime.CreateObject("label", s.button->ObjectHandle());
             label->AddComponent<Text>("Skip").raycastTarget = true;
         },
         1, true},
        {"a label over the button that lets taps through",
         [](Scene& s) {
             // Centred and 400 x 400, it covers (70, 280) to (470, 680), the whole button. Its
             // raycastTarget is left at the default, unlike the label in the previous case.
             UiRect& rect = AddRect(s.runtime, s.runtime.FindObject("Canvas"), "label",
                                    {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400}});
             rect.Object().AddComponent<Text>("Level 12");
         },
         1, true},
        {"the button's object inactive", [](Scene& s) { s.button->Object().SetActive(false); }, 0, false},
        {"the button's image not a raycast target", [](Scene& s) { s.image->raycastTarget = false; }, 0, false},
        {"a higher canvas beside the button",
         [](Scene& s) {
             ObjectRef top = MakeCanvas(s.runtime, "Top");
             top->GetComponent<Canvas>()->sortOrder = 5;
             // Covers (0, 0) to (50, 50), far from the press at (270, 480). A higher canvas must
             // block only where something on it is hit, so the press falls through to the lower
             // one.
             AddRect(s.runtime, top, "corner", {{0, 0}, {0, 0}, {0, 0}, {50, 50}, {0, 0}})
                 .Object()
                 .AddComponent<Image>();
         },
         1, true},
        {"a higher canvas over the button",
         [](Scene& s) {
             ObjectRef top = MakeCanvas(s.runtime, "Top");
             top->GetComponent<Canvas>()->sortOrder = 5;
             // The image sits on the canvas object itself and so spans the whole view, including
             // the button.
             top->AddComponent<Image>();
         },
         0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        c.arrange(scene);
        Pointer::Press(kOnButton);
        scene.runtime.RunFrame();
        // Read while the press is still held, before the release can change the claim.
        EXPECT_EQ(Pointer::IsClaimed(), c.claimed);
        Pointer::Release(kOnButton);
        scene.runtime.RunFrame();
        EXPECT_EQ(scene.clicks, c.clicks);
    }
}

TEST(UiEvents, OneEventSystemServesEveryCanvas) {
    Runtime runtime;
    MakeCanvas(runtime, "a");
    MakeCanvas(runtime, "b");
    // Kept in a local so that begin and end come from the same container.
    auto roots = runtime.RootObjects();
    const auto systems = std::count_if(roots.begin(), roots.end(),
                                       [](const ObjectRef& r) { return r->GetComponent<UiEventSystem>() != nullptr; });
    EXPECT_EQ(systems, 1);
    ObjectRef system = runtime.FindObject("UiEventSystem");
    // ASSERT stops the test here, since the next line dereferences the handle.
    ASSERT_TRUE(system);
    EXPECT_TRUE(runtime.IsPersistent(*system.Get()));
}

TEST(UiEvents, AButtonCopiedFromATemplateClicks) {
    Pointer::Reset();
    Runtime runtime;
    int clicks = 0;
    // The builder uses the runtime it is handed, not the outer one, and attaches no click handler.
    // The handler is subscribed on the instantiated copy below, so the count shows that the copy's
    // own button receives the pointer.
    const Template hud([](Runtime& rt) {
        ObjectRef root = MakeCanvas(rt, "Hud");
        UiRect& rect = AddRect(rt, root, "undo", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}});
        rect.Object().AddComponent<Image>();
        rect.Object().AddComponent<Button>();
        return root;
    });
    ObjectRef copy = runtime.Instantiate(hud);
    copy->GetComponentInChildren<Button>()->onClick.Subscribe([&] { ++clicks; });
    Pointer::Press(kOnButton);
    Pointer::Release(kOnButton);
    runtime.RunFrames(2);
    EXPECT_EQ(clicks, 1);
    Pointer::Reset();
}

namespace {

// A 400 px track from x 70 to 470 at y 300 on a half-size canvas view (view = 2 x reference),
// with a fill and a handle; records every value it reports.
struct SliderScene {
    Runtime runtime;
    GameReader* game = nullptr;
    Slider* slider = nullptr;
    Image* fill = nullptr;
    UiRect* handle = nullptr;
    std::vector<float> heard;
    std::vector<float> released;

    SliderScene() {
        Pointer::Reset();
        game = &runtime.CreateObject("game")->AddComponent<GameReader>();
        ObjectRef canvas = MakeCanvas(runtime);
        canvas->GetComponent<Canvas>()->viewSize = {1080, 1920};
        UiRect& track = AddRect(runtime, canvas, "track", {{0.5f, 0}, {0.5f, 0}, {0, 300}, {400, 40}});
        track.Object().AddComponent<Image>();
        fill = &AddRect(runtime, track.ObjectHandle(), "fill").Object().AddComponent<Image>();
        // Anchored to a point on the track's left edge. The slider moves it by setting the anchor
        // to its value, so 0.25 puts its centre at x 70 + 0.25 * 400 = 170.
        handle = &AddRect(runtime, track.ObjectHandle(), "handle", {{0, 0.5f}, {0, 0.5f}, {0, 0}, {48, 48}});
        handle->Object().AddComponent<Image>();
        slider = &track.Object().AddComponent<Slider>();
        slider->fill = fill;
        slider->handle = handle;
        slider->onValueChanged.Subscribe([this](float v) { heard.push_back(v); });
        slider->onRelease.Subscribe([this](float v) { released.push_back(v); });
    }
    ~SliderScene() { Pointer::Reset(); }

    // Turns reference units into view units, as Pointer takes them: (170, 300) becomes (340, 600).
    static Vec2 View(float x, float y) { return {2 * x, 2 * y}; }
};

}  // namespace

// The value is (x - 70) / 400, held to 0..1: x 170 gives 0.25, 370 gives 0.75, 520 gives 1.125 and
// is held at 1, and -40 falls below 0 and is held there.
TEST(UiSlider, ATapPutsTheValueWhereItLandsAndADragFollowsThePointerPastTheEnds) {
    SliderScene scene;
    Pointer::Press(SliderScene::View(170, 300));  // a quarter of the way along
    scene.runtime.RunFrame();
    EXPECT_FLOAT_EQ(scene.slider->Value(), 0.25f);
    EXPECT_FLOAT_EQ(scene.fill->fillAmount, 0.25f);
    EXPECT_FLOAT_EQ(scene.handle->anchorMin.x, 0.25f);

    Pointer::Move(SliderScene::View(370, 500));  // off the track, still held: it follows along x
    scene.runtime.RunFrame();
    EXPECT_FLOAT_EQ(scene.slider->Value(), 0.75f);
    Pointer::Move(SliderScene::View(520, 300));
    scene.runtime.RunFrame();
    EXPECT_FLOAT_EQ(scene.slider->Value(), 1.0f) << "held at the end";
    // No Move comes first, so the slider must take its last value from the release position
    // itself.
    Pointer::Release(SliderScene::View(-40, 300));
    scene.runtime.RunFrame();
    EXPECT_FLOAT_EQ(scene.slider->Value(), 0.0f) << "the release counts";
    // Exact comparison works because these four values have exact float forms. It also proves that
    // no frame reported the same value twice.
    EXPECT_EQ(scene.heard, (std::vector<float>{0.25f, 0.75f, 1.0f, 0.0f}));
    EXPECT_EQ(scene.released, (std::vector<float>{0.0f})) << "once, at the end";

    Pointer::Move(SliderScene::View(270, 300));  // no press: hovering moves nothing
    scene.runtime.RunFrames(2);
    EXPECT_FLOAT_EQ(scene.slider->Value(), 0.0f);
    EXPECT_EQ(scene.game->downs + scene.game->ups, 0) << "the game never sees a press on the slider";
}

TEST(UiSlider, APressOnTheHandleDragsTooAndOneBesideTheTrackDoesNot) {
    SliderScene scene;
    // Moves the handle at once, without a frame and without calling onValueChanged. At 0.5 its
    // centre is at x 270, where the press below lands.
    scene.slider->SetValueWithoutNotify(0.5f);
    EXPECT_FLOAT_EQ(scene.handle->anchorMin.x, 0.5f);
    EXPECT_TRUE(scene.heard.empty());
    scene.runtime.RunFrame();
    // The handle pokes 4 px above the track: a press there is on the slider.
    Pointer::Press(SliderScene::View(270, 277));
    Pointer::Move(SliderScene::View(270, 277));
    scene.runtime.RunFrame();
    // The handle is 48 high around y 300, so it covers 276 to 324 while the track covers 280 to
    // 320; y 277 hits the handle alone. Dragging to x 470 gives (470 - 70) / 400 = 1.
    Pointer::Move(SliderScene::View(470, 277));
    scene.runtime.RunFrame();
    Pointer::Release(SliderScene::View(470, 277));
    scene.runtime.RunFrame();
    EXPECT_FLOAT_EQ(scene.slider->Value(), 1.0f);

    Pointer::Press(SliderScene::View(270, 400));
    scene.runtime.RunFrame();
    // Had the slider taken this press, x 100 would have set it to 30 / 400 = 0.075. The value
    // staying at 1 shows that the drag never began.
    Pointer::Release(SliderScene::View(100, 400));
    scene.runtime.RunFrame();
    EXPECT_FLOAT_EQ(scene.slider->Value(), 1.0f);
    EXPECT_EQ(scene.game->downs, 1) << "a press beside it is the game's";
}

// The slider starts at 1, so setting 1 reports nothing and 2 clamps to 1, again no change. Then -1
// clamps to 0, the single report.
TEST(UiSlider, SetValueClampsAndReportsOnlyChanges) {
    SliderScene scene;
    scene.slider->SetValue(1.0f);  // already there
    scene.slider->SetValue(2.0f);
    scene.slider->SetValue(-1.0f);
    // NaN compares unequal even to itself, so a plain check for a change would report it; the
    // value must stay 0 with nothing more heard.
    scene.slider->SetValue(std::nanf(""));
    EXPECT_EQ(scene.heard, (std::vector<float>{0.0f}));
    EXPECT_FLOAT_EQ(scene.slider->Value(), 0.0f);
}

namespace {

// Two panels on two canvases, each with a close button that hides it.
struct BackScene {
    Runtime runtime;
    Panel* lower = nullptr;
    Panel* upper = nullptr;

    BackScene() {
        Keyboard::Reset();
        lower = &Closable("lower", 1);
        upper = &Closable("upper", 2);
        // Runs a frame with both panels in place before a test sends any key.
        runtime.RunFrame();
    }
    ~BackScene() { Keyboard::Reset(); }

    // Builds one panel on its own canvas; a higher sortOrder puts it nearer the top. The returned
    // reference stays good while the runtime keeps the object.
    Panel& Closable(const char* name, int sortOrder) {
        ObjectRef canvas = MakeCanvas(runtime, name);
        canvas->GetComponent<Canvas>()->sortOrder = sortOrder;
        ObjectRef object = runtime.CreateObject(std::string(name) + "Panel", canvas);
        Panel& panel = object->AddComponent<Panel>();
        UiRect& close = AddRect(runtime, object, "close");
        close.Object().AddComponent<Image>();
        Button& button = close.Object().AddComponent<Button>();
        // Capturing the reference reaches the Panel component, not a local of this function, so
        // the handler still works after Closable returns.
        button.onClick.Subscribe([&panel] { panel.Hide(); });
        // Back works through this control: pressing the key clicks the button, whose handler then
        // hides the panel. A panel does not close by itself.
        panel.backButton = &button;
        return panel;
    }
    void Back() {
        Keyboard::Press(Key::Back);
        runtime.RunFrame();
    }
};

}  // namespace

TEST(UiBack, BackPressesTheTopPanelsCloseControlOnePanelAPress) {
    BackScene scene;
    scene.Back();
    EXPECT_FALSE(scene.upper->IsShown());
    EXPECT_TRUE(scene.lower->IsShown()) << "only the top panel";
    scene.Back();
    EXPECT_FALSE(scene.lower->IsShown());
    // Both panels are hidden by now, so this checks that a press with no target gets through the
    // frame.
    scene.Back();  // nothing left: nothing happens
}

// The top visible panel alone decides what Back does. If its control is missing or disabled, the
// press stops there and does not go on to a panel beneath.
TEST(UiBack, APanelOnTopWithoutABackControlKeepsBackFromThoseUnder) {
    struct Case {
        const char* name;
        void (*arrange)(BackScene&);
        bool upperShown, lowerShown;
    };
    const Case cases[] = {
        {"no back control on the top panel", [](BackScene& s) { s.upper->backButton.Reset(); }, true, true},
        {"the top panel's close control not interactable",
         [](BackScene& s) { s.upper->backButton->SetInteractable(false); }, true, true},
        {"a later sibling panel on the lower canvas is its top",
         [](BackScene& s) {
             // Created under the same canvas as the lower panel but later, so it is above it. With
             // the upper panel hidden, this one is on top and has no back control. Here upperShown
             // is false because of the arrangement, not because of the key.
             ObjectRef over = s.runtime.CreateObject("over", s.lower->Object().Parent());
             over->AddComponent<Panel>();
             s.upper->Hide();
         },
         false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BackScene scene;
        c.arrange(scene);
        scene.Back();
        EXPECT_EQ(scene.upper->IsShown(), c.upperShown);
        EXPECT_EQ(scene.lower->IsShown(), c.lowerShown);
    }
}
