#pragma once
// The in-level buttons (skip, undo, restart, settings), the undo-power counter, the moves left,
// and when the result panels appear.

#include "ads/reward_callback.h"
#include <optional>

#include "engine/component.h"
#include "engine/ui/color.h"
#include "engine/event.h"
#include "engine/ref.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Zorvik::Brikolt {

class Hud : public Engine::Component {
public:
    Engine::Ref<Engine::Button> skipBtn;
    Engine::Ref<Engine::Button> undoBtn;
    Engine::Ref<Engine::Button> restartBtn;
    Engine::Ref<Engine::Button> settingBtn;
    /// Opens levelSelectMenu: every reached level, to play again.
    Engine::Ref<Engine::Button> levelSelectBtn;
    Engine::ObjectRef levelCompMenu;
    Engine::ObjectRef levelFailMenu;
    Engine::ObjectRef settingMenu;
    Engine::ObjectRef levelSelectMenu;
    Engine::Ref<Engine::Text> undoCounter;
    /// The moves left (budget minus moves made, never below 0), so the player sees the budget.
    Engine::Ref<Engine::Text> movesText;
    /// "Level N / 80": the number the player sees.
    Engine::Ref<Engine::Text> levelText;
    RewardCallback _skipRewardedCallback;
    bool isAlreadyActionTaken = false;
    /// Raised after the player's own undo (paid with undo power) has been carried out.
    Engine::Event<> onUndo;

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    void Initialize();
    void GiveUndoReward();
    void UpdateUndoText();
    void UndoMove();
    /// The undo button's face at no undo power.
    static constexpr Engine::Color kSpentUndo{150, 146, 156, 255};
    void OnSkip();
    void SkipReward(bool isRewardReady);
    void RestartGame();
    void SettingBtnClick();
    void LevelSelectBtnClick();
    void LevelComplete();
    void ShowCompletePanel();
    void LevelFail();
    void DisableButtons();

private:
    int m_movesShown = -1;
    std::optional<Engine::Color> m_undoColor;  // the face's own colour, for when power returns
};

}  // namespace Zorvik::Brikolt
