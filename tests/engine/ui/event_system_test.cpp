#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/pointer.h"
#include "engine/runtime.h"
#include "engine/template.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/panel.h"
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
    void OnUpdate() override {
        if (Pointer::GetButtonDown()) downs++;
        if (Pointer::GetButtonUp()) ups++;
    }
    int downs = 0;
    int ups = 0;
};

constexpr Vec2 kOnButton{270, 480};   // the button spans (170, 430) to (370, 530)
constexpr Vec2 kOffButton{270, 700};

struct Scene {
    Runtime runtime;
    GameReader* game = nullptr;
    Button* button = nullptr;
    Image* image = nullptr;
    int clicks = 0;

    Scene() {
        Pointer::Reset();
        game = &runtime.CreateObject("game")->AddComponent<GameReader>();
        UiRect& rect = AddRect(runtime, MakeCanvas(runtime), "button", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}});
        image = &rect.Object().AddComponent<Image>();
        button = &rect.Object().AddComponent<Button>();
        button->onClick.Subscribe([this] { ++clicks; });
    }
    ~Scene() { Pointer::Reset(); }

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
    const Case cases[] = {
        {"tap on the button", true, kOnButton, kOnButton, 1, false},
        {"dragged off before the release", true, kOnButton, kOffButton, 0, false},
        {"dragged off and back", true, kOnButton, {171, 431}, 1, false},
        {"pressed beside it, released on it", true, kOffButton, kOnButton, 0, true},
        {"not interactable: taken, but no click", false, kOnButton, kOnButton, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        scene.button->SetInteractable(c.interactable);
        scene.Tap(c.down, c.up);
        EXPECT_EQ(scene.clicks, c.clicks);
        EXPECT_EQ(scene.game->downs, c.gameSeesIt ? 1 : 0);
        EXPECT_EQ(scene.game->ups, c.gameSeesIt ? 1 : 0);
    }
}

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
    scene.button->Click();
    EXPECT_EQ(scene.clicks, 0);
    scene.button->SetInteractable(true);
    scene.button->Click();
    EXPECT_EQ(scene.clicks, 1);
}

TEST(UiEvents, WhatIsOnTopTakesThePress) {
    struct Case {
        const char* name;
        void (*arrange)(Scene&);
        int clicks;
        bool claimed;
    };
    const Case cases[] = {
        {"a panel drawn over the button", [](Scene& s) {
             ObjectRef panel = s.runtime.CreateObject("panel", s.runtime.FindObject("Canvas"));
             panel->AddComponent<Panel>();
         }, 0, true},
        {"a label on the button that takes the pointer", [](Scene& s) {
             ObjectRef label = s.runtime.CreateObject("label", s.button->ObjectHandle());
             label->AddComponent<Text>("Skip").raycastTarget = true;
         }, 1, true},
        {"a label over the button that lets taps through", [](Scene& s) {
             UiRect& rect = AddRect(s.runtime, s.runtime.FindObject("Canvas"), "label", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400}});
             rect.Object().AddComponent<Text>("Level 12");
         }, 1, true},
        {"the button's object inactive", [](Scene& s) { s.button->Object().SetActive(false); }, 0, false},
        {"the button's image not a raycast target", [](Scene& s) { s.image->raycastTarget = false; }, 0, false},
        {"a higher canvas beside the button", [](Scene& s) {
             ObjectRef top = MakeCanvas(s.runtime, "Top");
             top->GetComponent<Canvas>()->sortOrder = 5;
             AddRect(s.runtime, top, "corner", {{0, 0}, {0, 0}, {0, 0}, {50, 50}, {0, 0}}).Object().AddComponent<Image>();
         }, 1, true},
        {"a higher canvas over the button", [](Scene& s) {
             ObjectRef top = MakeCanvas(s.runtime, "Top");
             top->GetComponent<Canvas>()->sortOrder = 5;
             top->AddComponent<Image>();
         }, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        c.arrange(scene);
        Pointer::Press(kOnButton);
        scene.runtime.RunFrame();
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
    auto roots = runtime.RootObjects();
    const auto systems = std::count_if(roots.begin(), roots.end(), [](const ObjectRef& r) { return r->GetComponent<UiEventSystem>() != nullptr; });
    EXPECT_EQ(systems, 1);
    ObjectRef system = runtime.FindObject("UiEventSystem");
    ASSERT_TRUE(system);
    EXPECT_TRUE(runtime.IsPersistent(*system.Get()));
}

TEST(UiEvents, AButtonCopiedFromATemplateClicks) {
    Pointer::Reset();
    Runtime runtime;
    int clicks = 0;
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
