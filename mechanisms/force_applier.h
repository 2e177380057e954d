#pragma once
// Makes the ForceReceiver of whatever it starts touching react. No layer, speed or contact test.

#include "engine/component.h"
#include "engine/physics/contact_listener2d.h"

namespace Zorvik::Brikolt {

class ForceApplier : public Engine::Component, public Engine::ContactListener2D {
public:
    void OnCollisionEnter2D(const Engine::Collision2D& collision) override;
};

}  // namespace Zorvik::Brikolt
