#pragma once
// Routes the pointer to the UI before any game component reads it. A press that lands on a
// raycast target is claimed (Pointer::Claim), so the game never sees it, its release included;
// presses on buttons become clicks, presses on sliders drag them. The back key presses the
// topmost panel's back control. One per runtime, on a persistent object made on first use.

#include "engine/component.h"
#include "engine/ref.h"

namespace Engine {

class Button;
class Slider;

class UiEventSystem : public Component {
public:
    /// Before every game component, so claims are in place when they read the pointer.
    static constexpr int kExecutionOrder = -2000;

    /// The current runtime's event system, made (object "UiEventSystem", kept across scene
    /// loads) when there is none; nullptr without a runtime.
    static UiEventSystem* Ensure();

    void OnUpdate() override;
    void OnDisable() override;

    /// The button the held press began on, while it is held; none otherwise.
    [[nodiscard]] Ref<Button> PressedButton() const { return m_pressed; }

private:
    void Down();
    void Held();
    void Up();
    void Back();

    Ref<Button> m_pressed;
    Ref<Slider> m_dragged;
};

}  // namespace Engine
