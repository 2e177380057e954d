// The HUD as drawn: its strips frame the play area and leave every pixel of it to the level.

#include <gtest/gtest.h>

#include <SDL.h>

#include "app/screens/game_screens.h"
#include "app/level_run/play_area.h"
#include "core/game_play_manager.h"
#include "vocabulary/prefs_handler.h"
#include "engine/game_object.h"
#include "engine/render/offscreen_canvas.h"
#include "engine/runtime.h"
#include "engine/store/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_renderer.h"

using namespace Zorvik::Brikolt::App::Screens;

namespace {

// Each test gets its own runtime with the game screens already built and three frames run, so a
// test body can draw or measure straight away. TearDown unhooks the store while the runtime member
// is still alive, since members go only with the fixture itself.
struct HudLayout : ::testing::Test {
    Engine::Runtime runtime;
    void SetUp() override {
        // The store must be in place before the default values are written and before the scene is
        // built.
        Engine::Prefs::Use(Engine::PrefsStore::InMemory());
        Zorvik::Brikolt::PrefsHandler::DefaultValuesInitialize();
        runtime.Scenes().Register("Game", [](Engine::Runtime& rt) {
            rt.CreateObject("GamePlayManager")->AddComponent<Zorvik::Brikolt::GamePlayManager>();
            BuildGameScreens(rt);
        });
        runtime.Scenes().ActivateNow(0);
        runtime.RunFrames(3);
    }
    void TearDown() override { Engine::Prefs::Use(nullptr); }
    // Half-open on both axes: the pixel at the origin is inside, the one at origin plus size is
    // already outside.
    static bool InPlayArea(int x, int y) {
        const Engine::Vec2 origin = Zorvik::Brikolt::App::GamePlayArea().ViewportOrigin();
        const Engine::Vec2 size = Zorvik::Brikolt::App::GamePlayArea().ViewportSize();
        return x >= origin.x && x < origin.x + size.x && y >= origin.y && y < origin.y + size.y;
    }
};

}  // namespace

TEST_F(HudLayout, NoHudPixelIsDrawnInsideThePlayArea) {
    std::string error;
    auto canvas = Engine::OffscreenCanvas::Create(error);
    ASSERT_TRUE(canvas) << error;
    SDL_Renderer* renderer = canvas->Renderer();
    // Whatever differs from this fill after the draw counts as a HUD pixel, so nothing has to know
    // which element drew it.
    SDL_SetRenderDrawColor(renderer, 255, 0, 255, 255);  // a colour no HUD uses
    SDL_RenderClear(renderer);
    Engine::UiRenderer(renderer).Draw();
    canvas->Present();
    int inside = 0, outside = 0;
    for (int y = 0; y < 960; ++y) {
        for (int x = 0; x < 540; ++x) {
            const bool drawn = canvas->PixelAt(x, y) != std::array<std::uint8_t, 3>{255, 0, 255};
            (InPlayArea(x, y) ? inside : outside) += drawn ? 1 : 0;
        }
    }
    EXPECT_EQ(inside, 0) << "HUD pixels over the level";
    // 540 * 200 is 108000 pixels, as many as 200 full rows of the 540 by 960 canvas. Without this
    // check an empty HUD would pass the one above.
    EXPECT_GT(outside, 540 * 200) << "the strips are drawn";
}

TEST_F(HudLayout, EveryHudButtonIsAFingertipWideAndOutsideThePlayArea) {
    int buttons = 0;
    for (const char* name : {"SkipButton", "SettingButton", "UndoButton", "RestartButton", "HintButton"}) {
        SCOPED_TRACE(name);
        Engine::GameObject* object = runtime.FindObject(name).Get();
        ASSERT_TRUE(object && object->GetComponent<Engine::Button>());
        const Engine::UiBox box = object->GetComponent<Engine::UiRect>()->CanvasBox();
        EXPECT_GE(box.width, 48.0f);
        EXPECT_GE(box.height, 48.0f);
        const Engine::Vec2 origin = Zorvik::Brikolt::App::GamePlayArea().ViewportOrigin();
        // Canvas y grows downwards, so a box is above when its bottom edge is at or before the
        // area's top. Touching an edge is allowed; standing beside the area is not.
        const bool above = box.y + box.height <= origin.y;
        const bool below = box.y >= origin.y + Zorvik::Brikolt::App::GamePlayArea().ViewportSize().y;
        EXPECT_TRUE(above || below) << "at " << box.x << ", " << box.y;
        ++buttons;
    }
    EXPECT_EQ(buttons, 5);
}
