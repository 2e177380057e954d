#pragma once
// Gives a body a random mass, drawn from the level run's random source when the level starts
// (so the player can be shown this attempt's weight) and applied when an authored event asks.

#include <optional>

#include "engine/component.h"
#include "mechanisms/random_weight_def.h"

namespace Engine {
class Rigidbody2D;
}

namespace Zorvik::Brikolt {

class RandomWeight : public Engine::Component, public RandomWeightDef {
public:
    using Def = RandomWeightDef;

    /// Draws this attempt's mass, uniform in [minRange, maxRange].
    void OnStart() override;
    /// Sets the body's mass to this attempt's draw (drawn now if the level has not started).
    void SetRandomMass(Engine::Rigidbody2D* rigidbody2D);
    /// This attempt's mass, kilograms, once drawn.
    [[nodiscard]] std::optional<float> Mass() const { return m_mass; }

private:
    std::optional<float> m_mass;
};

}  // namespace Zorvik::Brikolt
