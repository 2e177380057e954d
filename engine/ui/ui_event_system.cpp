#include "engine/ui/ui_event_system.h"

#include "engine/game_object.h"
#include "engine/input/pointer.h"
#include "engine/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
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

}  // namespace

UiEventSystem* UiEventSystem::Ensure() {
    if (UiEventSystem* system = g_system.Get(); Usable(system)) return system;
    Runtime* runtime = Runtime::Current();
    if (!runtime) return nullptr;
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
    if (Pointer::RawButtonUp()) Up();
}

void UiEventSystem::OnDisable() {
    if (Button* button = m_pressed.Get()) button->SetPressed(false);
    m_pressed.Reset();
}

void UiEventSystem::Down() {
    if (Button* previous = m_pressed.Get()) previous->SetPressed(false);
    m_pressed.Reset();
    const Graphic* hit = RaycastUi(Pointer::Position()).Get();
    if (!hit) return;
    Pointer::Claim();
    Ref<Button> button = ButtonOf(*hit);
    if (Button* b = button.Get(); b && b->IsInteractable()) {
        m_pressed = button;
        b->SetPressed(true);
    }
}

void UiEventSystem::Held() {
    Button* button = m_pressed.Get();
    if (!button) return;
    button->SetPressed(ButtonUnder(Pointer::Position()) == m_pressed);
}

void UiEventSystem::Up() {
    Ref<Button> pressed = m_pressed;
    m_pressed.Reset();
    Button* button = pressed.Get();
    if (!button) return;
    button->SetPressed(false);
    if (button->IsInteractable() && ButtonUnder(Pointer::Position()) == pressed) button->Click();
}

}  // namespace Engine
