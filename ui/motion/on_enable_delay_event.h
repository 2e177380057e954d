#pragma once
// Runs actions bound in the scene a fixed time after its object becomes active.

#include "engine/component.h"
#include "engine/event.h"

namespace Zorvik::Brikolt {

class OnEnableDelayEvent : public Engine::Component {
public:
    /// The actions, run in the order bound; none bound: nothing happens.
    Engine::Event<> onEnableDelayEvent;
    /// Seconds of game time from activation to the actions.
    float delayTimeForEventInvoke = 0.0f;

    /// Schedules one run of the actions; every activation schedules its own.
    void OnEnable() override;

    /// Runs the actions now; run by name.
    void InvokeEvent();
};

}  // namespace Zorvik::Brikolt
