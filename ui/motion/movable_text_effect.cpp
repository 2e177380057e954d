#include "ui/motion/movable_text_effect.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_tweens.h"
#include "ui/motion/reduce_motion.h"

void MovableTextEffect::ShowCurrencyEffect(int currencyAmount) {
    Object().SetActive(true);
    StartRoutine(CurrencyBurst(currencyAmount));
}

bool MovableTextEffect::CanFly() {
    const char* missing = cashTemplate.IsEmpty() ? "cashTemplate"
                          : !parent              ? "parent"
                          : !finalTransform      ? "finalTransform"
                                                 : nullptr;
    if (!missing) return true;
    Engine::Log::Write(std::string("MovableTextEffect: no ") + missing + "; no icons sent", Object().Id());
    return false;
}

// Bound to this component: the runtime ends it (and frees its frame) when the component goes,
// so `this` holds across the waits. The icons are checked afresh after each wait.
Engine::Routine MovableTextEffect::CurrencyBurst(int coins) {
    co_await Engine::NextFrame{};
    // In 64 bits: the magnitude of the lowest int does not fit in an int.
    const long long magnitude = std::llabs(static_cast<long long>(coins));
    const int count = static_cast<int>(std::min<long long>(magnitude, kMaxIcons));
    for (int i = 0; i < count; ++i) {
        if (!CanFly()) co_return;
        Engine::Runtime& runtime = *Engine::Runtime::Current();
        Engine::ObjectRef copy = runtime.Instantiate(cashTemplate);
        Engine::UiRect* icon = copy ? copy->GetComponent<Engine::UiRect>() : nullptr;
        if (!icon) {
            Engine::Log::Write("MovableTextEffect: the currency icon template has no UiRect; no icons sent",
                               Object().Id());
            runtime.Destroy(copy);
            co_return;
        }
        copy->SetParent(parent->ObjectHandle(), true);
        // Straight to the start rather than by a zero-second tween, which would land a frame late.
        icon->anchoredPosition = {0.0f, 0.0f};
        const Engine::Vec2 to = icon->AnchoredPositionFor(finalTransform->CanvasPivot());
        Engine::TweenHandle flight = Zorvik::Brikolt::WithCurve(
            Engine::UiTweens::AnchorMove(icon, to, Zorvik::Brikolt::ReduceMotion::Seconds(kFlightSeconds)),
            movementCurve);
        if (isToDestroyOnArrival) {
            flight.OnComplete([copy] {
                if (Engine::Runtime* r = Engine::Runtime::Current()) r->Destroy(copy);
            });
        }
        co_await Engine::WaitSeconds{Zorvik::Brikolt::ReduceMotion::Seconds(kIconInterval)};
    }
}
