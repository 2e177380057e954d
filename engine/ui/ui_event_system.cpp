/*
 * Turns raw pointer and back key states into presses on buttons, sliders and panels, once per
 * update. Down picks a target by raycast and stores it in m_pressed or m_dragged, never in both;
 * Held and Up then act on that stored target, whatever else the pointer passes over. The targets
 * are handles resolved again at each step, so one that no longer resolves is skipped.
 */
#include "engine/ui/ui_event_system.h"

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

namespace Engine {
namespace {

constexpr const char* kObjectName = "UiEventSystem";

// A handle, not a pointer: the system of a runtime that is gone never resolves again.
Ref<UiEventSystem> g_system;

bool Usable(const UiEventSystem* system) { return system && !system->Object().IsDestroying(); }

Ref<Button> ButtonUnder(Vec2 viewPoint) {
    const Graphic* hit = RaycastUi(viewPoint).Get();
    return hit ? ButtonOf(*hit) : Ref<Button>();
}

// The shown panel drawn last: the one in front of the player.
const Panel* TopPanel() {
    std::vector<Canvas*> canvases = Canvas::DrawOrder();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        const Panel* top = nullptr;
        // Each later panel overwrites the earlier one, so the last one walked on this canvas wins.
        detail::WalkGraphics(**it, [&](const Graphic& graphic, const UiFrame&) {
            if (const auto* panel = dynamic_cast<const Panel*>(&graphic)) top = panel;
        });
        if (top) return top;
    }
    return nullptr;
}

}  // namespace

UiEventSystem* UiEventSystem::Ensure() {
    if (UiEventSystem* system = g_system.Get(); Usable(system)) return system;
    Runtime* runtime = Runtime::Current();
    if (!runtime) return nullptr;
    // A system may already sit on a root object without being cached; adopting it avoids a second
    // one that would handle each press twice.
    for (const ObjectRef& root : runtime->RootObjects()) {
        if (UiEventSystem* system = root->GetComponent<UiEventSystem>(); Usable(system)) {
            g_system = system;
            return system;
        }
    }
    ObjectRef object = runtime->CreateObject(kObjectName);
    runtime->DontDestroyOnLoad(*object.Get());
    UiEventSystem& system = object->AddComponent<UiEventSystem>();
    g_system = &system;
    return &system;
}

void UiEventSystem::OnUpdate() {
    // A tap fed in between two frames arrives with its down and its up in the same frame.
    if (Pointer::RawButtonDown()) Down();
    if (Pointer::RawButton()) Held();
    // Up comes after Down because a tap within one frame needs the target Down has just stored.
    if (Pointer::RawButtonUp()) Up();
    if (Keyboard::GetKeyDown(Key::Back)) Back();
}

void UiEventSystem::OnDisable() {
    // Dropping the press here means no click and no onRelease follow for it.
    if (Button* button = m_pressed.Get()) button->SetPressed(false);
    m_pressed.Reset();
    m_dragged.Reset();
}

void UiEventSystem::Down() {
    // A new press can arrive without Up having run for the last one, so the old button must not
    // stay pressed.
    if (Button* previous = m_pressed.Get()) previous->SetPressed(false);
    m_pressed.Reset();
    m_dragged.Reset();
    const Graphic* hit = RaycastUi(Pointer::Position()).Get();
    // A press that misses the UI stays unclaimed and is left to the game.
    if (!hit) return;
    Pointer::Claim();
    // The slider is looked up first, so it wins over a button found from the same graphic.
    if (Slider* slider = SliderOf(hit->Object()).Get()) {
        m_dragged = slider;
        slider->SetValue(slider->ValueAt(Pointer::Position()));
        return;
    }
    Ref<Button> button = ButtonOf(*hit);
    // A button that is not interactable gets no press, yet the pointer is already claimed, so the
    // tap does not fall through to the game.
    if (Button* b = button.Get(); b && b->IsInteractable()) {
        m_pressed = button;
        b->SetPressed(true);
    }
}

void UiEventSystem::Held() {
    if (Slider* slider = m_dragged.Get()) slider->SetValue(slider->ValueAt(Pointer::Position()));
    Button* button = m_pressed.Get();
    if (!button) return;
    // Sliding off the button releases its look, and sliding back on presses it again.
    button->SetPressed(ButtonUnder(Pointer::Position()) == m_pressed);
}

void UiEventSystem::Up() {
    if (Slider* slider = m_dragged.Get()) {
        // The final position is applied first, so onRelease carries the value where the pointer
        // came up.
        slider->SetValue(slider->ValueAt(Pointer::Position()));
        slider->onRelease.Raise(slider->Value());
    }
    m_dragged.Reset();
    // Copied and cleared before Click, so a click handler finds no press still in progress.
    Ref<Button> pressed = m_pressed;
    m_pressed.Reset();
    Button* button = pressed.Get();
    if (!button) return;
    button->SetPressed(false);
    if (button->IsInteractable() && ButtonUnder(Pointer::Position()) == pressed) button->Click();
}

void UiEventSystem::Back() {
    const Panel* panel = TopPanel();
    if (Button* close = panel ? panel->backButton.Get() : nullptr) close->Click();
}

}  // namespace Engine
