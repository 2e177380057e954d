#pragma once
// Opens the hint booster shortly after the game scene starts, when the player has no hint
// power and has just failed the same level a third, sixth, ... time in a row.

#include "engine/component.h"
#include "engine/ref.h"

namespace Zorvik::Brikolt {

class HintBoosterCanvas : public Engine::Component {
public:
    static constexpr double kCheckDelay = 0.35;
    static constexpr int kFailuresPerOffer = 3;

    /// The HintBooster panel, inactive until offered.
    Engine::ObjectRef hintBooster;

    void OnEnable() override;
    void CheckIfToShowBooster();
};

}  // namespace Zorvik::Brikolt
