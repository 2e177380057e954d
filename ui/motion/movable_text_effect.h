#pragma once
// A burst of up to six currency icons flying one after another from a start point to a target.

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/template.h"
#include "ui/motion/motion_curve.h"

namespace Engine {
class UiRect;
}

class MovableTextEffect : public Engine::Component {
public:
    /// The point the icons fly to (its pivot on the canvas).
    Engine::Ref<Engine::UiRect> finalTransform;
    /// The node the icons are made under; each starts at its anchor origin.
    Engine::Ref<Engine::UiRect> parent;
    /// Easing of each flight.
    Zorvik::Brikolt::MotionCurve movementCurve;
    /// Copied once per icon; its root carries a UiRect.
    Engine::Template cashTemplate;
    /// Removes each icon when it arrives; turn off for a template that removes itself.
    bool isToDestroyOnArrival = true;

    /// Most icons one burst shows.
    static constexpr int kMaxIcons = 6;
    /// Seconds each icon flies.
    static constexpr float kFlightSeconds = 0.4f;
    /// Seconds between one icon and the next.
    static constexpr float kIconInterval = 0.1f;

    /// Activates this object and, from the next frame, sends min(|currencyAmount|, 6) icons
    /// 0.1 s apart; the amount is not shown. Stops early if this object goes inactive.
    void ShowCurrencyEffect(int currencyAmount);

private:
    Engine::Routine CurrencyBurst(int coins);
    [[nodiscard]] bool CanFly();
};
