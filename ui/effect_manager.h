#pragma once
// Turns game events into sounds and haptic pulses.

#include <optional>

#include "engine/component.h"

namespace Zorvik::Brikolt {

class EffectManager : public Engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    void LevelComplete();
    void ShowCompleteEffect();
    void LevelFail();
    void PropInteraction(std::optional<bool> isUndo, int propIndex);
};

}  // namespace Zorvik::Brikolt
