#pragma once
// A zone that fails the level as soon as a puzzle piece enters it. Pieces that are not part
// of the puzzle are stopped there too, without failing; so is every piece once the level is won.

#include "engine/component.h"
#include "engine/physics/contact_listener2d.h"
#include "engine/ref.h"

namespace Zorvik::Brikolt {

class FailTrigger : public Engine::Component, public Engine::ContactListener2D {
public:
    bool isAlreadyFail = false;
    /// The level was completed: pieces are still stopped, nothing fails it any more.
    bool isLevelCompleted = false;
    /// The puzzle piece that failed the level here; set before the fail is raised, so that
    /// whoever hears it can show the player which piece fell.
    Engine::ObjectRef failedProp;

    void OnEnable() override;
    void OnDisable() override;
    void LevelComplete();
    void OnTriggerEnter2D(Engine::Collider2D& other) override;
};

}  // namespace Zorvik::Brikolt
