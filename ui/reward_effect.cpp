/*
 * Turns a glow on for a set time when the matching power is rewarded, then off again. The handler
 * is subscribed only while the component is enabled, and Reward schedules DisableEffect to switch
 * the glow and its animator off.
 */
#include "ui/reward_effect.h"

#include "vocabulary/event_manager.h"
#include "engine/game_object.h"
#include "engine/ui/animator.h"
#include "engine/ui/ui_particle_emitter.h"
#include "ui/motion/reduce_motion.h"

namespace Zorvik::Brikolt {

void RewardEffect::OnEnable() { EventManager::OnPowerReward.Subscribe<&RewardEffect::Reward>(this); }

void RewardEffect::OnDisable() { EventManager::OnPowerReward.Unsubscribe<&RewardEffect::Reward>(this); }

void RewardEffect::Reward(Variables::PowerReward reward) {
    // The event is shared by the subscribed effects, so each one answers only to its own power.
    if (reward != rewardName) return;
    // With motion reduced the glow still says it, standing still and without sparks.
    const bool moving = !ReduceMotion::IsOn();
    if (Engine::UiParticleEmitter* particles = imageEffect.Get(); particles && moving) particles->Play();
    // Set in both cases, so an animator still running from an earlier reward stops once motion is
    // reduced.
    if (Engine::Animator* animator = animatorToEnable.Get()) animator->SetEnabled(moving);
    if (Engine::GameObject* effect = effectToActivate.Get()) effect->SetActive(true);
    Invoke("DisableEffect", static_cast<double>(rewardEffectTime), [this] { DisableEffect(); });
}

void RewardEffect::DisableEffect() {
    if (Engine::Animator* animator = animatorToEnable.Get()) animator->SetEnabled(false);
    if (Engine::GameObject* effect = effectToActivate.Get()) effect->SetActive(false);
}

}  // namespace Zorvik::Brikolt
