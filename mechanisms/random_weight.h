#pragma once
// Gives a body a random mass, drawn from the level run's random source (reached from an
// authored event).

#include "engine/component.h"
#include "mechanisms/random_weight_def.h"

namespace Engine {
class Rigidbody2D;
}

namespace Zorvik::Brikolt {

class RandomWeight : public Engine::Component, public RandomWeightDef {
public:
    using Def = RandomWeightDef;

    /// Sets the body's mass to a uniform draw in [minRange, maxRange].
    void SetRandomMass(Engine::Rigidbody2D* rigidbody2D);
};

}  // namespace Zorvik::Brikolt
