#pragma once
// Lights up beside the button whose power was just rewarded (an extra undo or hint).

#include <cstdint>

#include "vocabulary/variables.h"
#include "engine/component.h"
#include "engine/ref.h"

namespace Engine {
class Animator;
class UiParticleEmitter;
}  // namespace Engine

namespace Zorvik::Brikolt {

class RewardEffect : public Engine::Component {
public:
    Variables::PowerReward rewardName = Variables::PowerReward::Undo;
    /// Seconds the effect stays on.
    std::int32_t rewardEffectTime = 2;
    Engine::Ref<Engine::Animator> animatorToEnable;
    Engine::ObjectRef effectToActivate;
    Engine::Ref<Engine::UiParticleEmitter> imageEffect;

    void OnEnable() override;
    void OnDisable() override;
    void Reward(Variables::PowerReward reward);
    void DisableEffect();
};

}  // namespace Zorvik::Brikolt
