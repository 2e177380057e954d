/*
 * Turns each activation into one delayed call that raises the bound event.
 */
#include "ui/motion/on_enable_delay_event.h"

namespace Zorvik::Brikolt {

void OnEnableDelayEvent::OnEnable() {
    Invoke("InvokeEvent", delayTimeForEventInvoke, [this] { InvokeEvent(); });
}

void OnEnableDelayEvent::InvokeEvent() { onEnableDelayEvent.Raise(); }

}  // namespace Zorvik::Brikolt
