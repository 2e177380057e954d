// The page's calls into the running game, by name from JavaScript (Module._brikolt_back() and
// the rest): the browser's back gesture, and what the page's tests ask. Only the back gesture
// changes anything, as the phone's back key does.

#include <emscripten.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/input/keyboard.h"
#include "engine/input/pointer.h"
#include "engine/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/detail/ui_walk.h"
#include "engine/ui/graphic.h"
#include "engine/ui/panel.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_raycast.h"

namespace {

using Engine::Vec2;

// The control a graphic belongs to: its enabled button or slider's object.
const Engine::GameObject* ControlOf(const Engine::Graphic& graphic) {
    if (Engine::Button* button = Engine::ButtonOf(graphic).Get()) return &button->Object();
    if (Engine::Slider* slider = Engine::SliderOf(graphic.Object()).Get()) return &slider->Object();
    return nullptr;
}

const Engine::GameObject* ControlAt(Vec2 view) {
    const Engine::Graphic* hit = Engine::RaycastUi(view).Get();
    return hit ? ControlOf(*hit) : nullptr;
}

// Whether the panel in front (the last drawn, as the back key finds it) has a close control.
bool HasPanelToClose() {
    std::vector<Engine::Canvas*> canvases = Engine::Canvas::DrawOrder();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        const Engine::Panel* top = nullptr;
        Engine::detail::WalkGraphics(**it, [&](const Engine::Graphic& graphic, const Engine::UiFrame&) {
            if (const auto* panel = dynamic_cast<const Engine::Panel*>(&graphic)) top = panel;
        });
        if (top) return top->backButton.Get() != nullptr;
    }
    return false;
}

std::string g_answer;  // the last answer, alive until the next call

}  // namespace

extern "C" {

/// The browser's back gesture: when a panel with a close control is in front, the back key,
/// seen by the next frame (it closes that panel), and 1; with none, 0: the page may be left.
EMSCRIPTEN_KEEPALIVE int brikolt_back() {
    if (!HasPanelToClose()) return 0;
    Engine::Keyboard::Press(Engine::Key::Back);
    return 1;
}

/// Every control the player can touch now, one "name<TAB>x<TAB>y" line each: the centre of its
/// rectangle in view pixels, where the topmost thing is that same control.
EMSCRIPTEN_KEEPALIVE const char* brikolt_ui_controls() {
    g_answer.clear();
    std::set<const Engine::GameObject*> listed;
    for (const Engine::Canvas* canvas : Engine::Canvas::DrawOrder()) {
        // Canvas pixels are the view's, scaled and moved: the inverse of ViewToCanvas.
        const Vec2 origin = canvas->ViewToCanvas({0.0f, 0.0f});
        const Vec2 unit = canvas->ViewToCanvas({1.0f, 1.0f});
        Engine::detail::WalkGraphics(*canvas, [&](const Engine::Graphic& graphic, const Engine::UiFrame& frame) {
            const Engine::GameObject* control = graphic.raycastTarget ? ControlOf(graphic) : nullptr;
            if (!control || listed.count(control) != 0) return;
            const auto box = frame.Box();
            const Vec2 view{(box.x + box.width / 2 - origin.x) / (unit.x - origin.x),
                            (box.y + box.height / 2 - origin.y) / (unit.y - origin.y)};
            if (ControlAt(view) != control) return;
            listed.insert(control);
            char line[160];
            std::snprintf(line, sizeof line, "%s\t%.1f\t%.1f\n", control->Name().c_str(), view.x, view.y);
            g_answer += line;
        });
    }
    return g_answer.c_str();
}

/// The control under the held pointer as the game sees it, or "" when nothing is held or it is
/// over no control.
EMSCRIPTEN_KEEPALIVE const char* brikolt_ui_under_pointer() {
    const Engine::GameObject* control = Engine::Pointer::RawButton() ? ControlAt(Engine::Pointer::Position()) : nullptr;
    g_answer = control ? control->Name() : "";
    return g_answer.c_str();
}

/// The game's scaled time, seconds: it stands still while the game is paused.
EMSCRIPTEN_KEEPALIVE double brikolt_game_time() {
    const Engine::Runtime* runtime = Engine::Runtime::Current();
    return runtime ? runtime->Time().Time() : -1.0;
}

}  // extern "C"
