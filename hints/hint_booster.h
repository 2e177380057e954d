#pragma once
// The offer panel that sells hint power for a rewarded video after repeated failures.

#include "ads/reward_callback.h"
#include "engine/component.h"
#include "engine/ref.h"

namespace Engine {
class Button;
}

namespace Zorvik::Brikolt {

class HintBooster : public Engine::Component {
public:
    static constexpr int kVideoReward = 5;
    static constexpr double kUpdateTextDelay = 1.2;

    Engine::Ref<Engine::Button> claimBtn;
    Engine::Ref<Engine::Button> noThanksBtn;
    RewardCallback hintRewardedCallback;

    void OnEnable() override;
    void OnDisable() override;

    void ClaimBtnClick();
    void NoThankBtnClick();
    void GiveHintReward(bool isToGiveReward);
    void UpdateText();
};

}  // namespace Zorvik::Brikolt
