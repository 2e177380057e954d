#pragma once
// The in-level hint button: spends one hint power per hint, or with none left offers a
// rewarded video that pays 5 and plays a hint at once. Blocked for a second after each hint,
// off once the level's moves are used up.

#include "ads/reward_callback.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/ui/color.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

namespace Zorvik::Brikolt {

class HintBtn : public Engine::Component {
public:
    static constexpr int kVideoReward = 5;
    static constexpr double kBlockSeconds = 1.0;
    static constexpr float kBulbTweenSeconds = 0.2f;
    static constexpr double kUpdateAfterReward = 1.2;

    Engine::Ref<Engine::Button> hintBtn;
    /// Shown while a press would play a rewarded video; its visibility is the button's mode.
    Engine::ObjectRef adIcon;
    /// The stored power; its object is hidden while adIcon shows.
    Engine::Ref<Engine::Text> counterText;
    /// Dimmed and shrunk while the button is blocked.
    Engine::Ref<Engine::Image> bulbIcon;
    Engine::Color disableColor{140, 140, 150, 160};
    Engine::Vec3 smallScale{0.8f, 0.8f, 1.0f};
    bool isHintDisableTemporarily = false;
    RewardCallback _hintRewardedCallback;

    void OnEnable() override;
    void OnDisable() override;

    void InitializeHintBtn();
    void OnHintClick();
    void ShowHint();
    void HintReward(bool isToGiveReward);
    void UpdateHint();
    void DeductHint();
    void DisableHintTemporarily();
    void EnableHintBtn();
    void DisableButtons();

    /// A press now would start a hint from the stored power: interactable, not blocked, in
    /// power mode, and no hint still playing.
    [[nodiscard]] bool IsReadyForHint() const;
};

}  // namespace Zorvik::Brikolt
