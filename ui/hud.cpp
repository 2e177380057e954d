/*
 * Connects the in-level buttons and the level events to undo power, ads and the result panels.
 * OnEnable runs Initialize and then subscribes; OnDisable removes the same subscriptions, so the
 * two lists have to stay in step. Undo power lives in the preferences and is read afresh at each
 * use. LevelComplete and LevelFail share isAlreadyActionTaken, and whichever comes first decides
 * which panel appears.
 */
#include "ui/hud.h"

#include <algorithm>
#include <string>

#include "ads/ads_caller.h"
#include "core/command_invoker.h"
#include "vocabulary/event_manager.h"
#include "core/game_play_manager.h"
#include "core/level_manager.h"
#include "core/level_replay.h"
#include "vocabulary/prefs_handler.h"
#include "engine/game_object.h"
#include "engine/runtime.h"
#include "engine/store/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "ui/info_canvas.h"
#include "ui/level_record.h"

namespace Zorvik::Brikolt {

namespace {
constexpr int kUndoRewardCeiling = 4;  // a stored power up to this earns one more
constexpr double kUndoRewardDelay = 0.5;
constexpr double kUndoTextDelay = 1.0;
constexpr double kCompletePanelDelay = 1.2;

void Reload() {
    Engine::Runtime& runtime = *Engine::Runtime::Current();
    runtime.Scenes().LoadScene(runtime.Scenes().ActiveBuildIndex());
}
}  // namespace

void Hud::OnEnable() {
    Initialize();
    if (auto* b = skipBtn.Get()) b->onClick.Subscribe<&Hud::OnSkip>(this);
    if (auto* b = undoBtn.Get()) b->onClick.Subscribe<&Hud::UndoMove>(this);
    if (auto* b = restartBtn.Get()) b->onClick.Subscribe<&Hud::RestartGame>(this);
    if (auto* b = settingBtn.Get()) b->onClick.Subscribe<&Hud::SettingBtnClick>(this);
    if (auto* b = levelSelectBtn.Get()) b->onClick.Subscribe<&Hud::LevelSelectBtnClick>(this);
    EventManager::OnLevelComplete.Subscribe<&Hud::LevelComplete>(this);
    EventManager::OnLevelFail.Subscribe<&Hud::LevelFail>(this);
    EventManager::OnMovesCompleted.Subscribe<&Hud::DisableButtons>(this);
    // The ad layer may answer after this HUD's scene is gone: hold a handle, not the HUD.
    Engine::Ref<Hud> self(this);
    _skipRewardedCallback = [self](bool isRewardReady) {
        if (Hud* hud = self.Get()) hud->SkipReward(isRewardReady);
    };
}

void Hud::OnDisable() {
    if (auto* b = skipBtn.Get()) b->onClick.Unsubscribe<&Hud::OnSkip>(this);
    if (auto* b = undoBtn.Get()) b->onClick.Unsubscribe<&Hud::UndoMove>(this);
    if (auto* b = restartBtn.Get()) b->onClick.Unsubscribe<&Hud::RestartGame>(this);
    if (auto* b = settingBtn.Get()) b->onClick.Unsubscribe<&Hud::SettingBtnClick>(this);
    if (auto* b = levelSelectBtn.Get()) b->onClick.Unsubscribe<&Hud::LevelSelectBtnClick>(this);
    EventManager::OnLevelComplete.Unsubscribe<&Hud::LevelComplete>(this);
    EventManager::OnLevelFail.Unsubscribe<&Hud::LevelFail>(this);
    EventManager::OnMovesCompleted.Unsubscribe<&Hud::DisableButtons>(this);
    _skipRewardedCallback = nullptr;
}

void Hud::OnUpdate() {
    LevelManager* level = LevelManager::Instance.Get();
    int left = level ? std::max(0, level->totalMoves - level->userMoves) : 0;
    // m_movesShown starts at -1 and left is never negative, so the first update writes the text;
    // after that it is rebuilt when the number changes.
    if (left == m_movesShown) return;
    m_movesShown = left;
    if (Engine::Text* text = movesText.Get()) text->text = "Moves " + std::to_string(left);
}

void Hud::Initialize() {
    int power = Engine::Prefs::GetInt(PrefsHandler::UndoPower);
    // Shows the count from before the reward. With 3 stored and a level completed, the store holds
    // 4 at once, the reward event follows after 0.5 s and UpdateUndoText runs again 1 s later, so
    // the counter rises after the event.
    UpdateUndoText();
    GamePlayManager* gameplay = GamePlayManager::Instance.Get();
    // A stored 4 becomes 5, and 5 earns nothing more.
    if (gameplay && power <= kUndoRewardCeiling && gameplay->isLevelCompleted) {
        Engine::Prefs::SetInt(PrefsHandler::UndoPower, power + 1);
        Invoke("GiveUndoReward", kUndoRewardDelay, [this] { GiveUndoReward(); });
    }
    // Cleared whether or not a reward was paid, so one completion cannot pay again at the next
    // Initialize.
    if (gameplay) gameplay->isLevelCompleted = false;
    if (Engine::Text* text = levelText.Get()) text->text = LevelRecord::Title(ShownLevelNumber());
}

void Hud::GiveUndoReward() {
    EventManager::InvokePowerReward(Variables::PowerReward::Undo);
    Invoke("UpdateUndoText", kUndoTextDelay, [this] { UpdateUndoText(); });
}

void Hud::UpdateUndoText() {
    const int power = Engine::Prefs::GetInt(PrefsHandler::UndoPower);
    if (Engine::Text* text = undoCounter.Get()) text->text = std::to_string(power);
    // Greyed at no power, and still pressable: the press says why nothing happens.
    Engine::Button* button = undoBtn.Get();
    if (Engine::Graphic* face = button ? button->targetGraphic.Get() : nullptr) {
        // Kept once, before the face is first recoloured. Taken on a later call, it could be the
        // spent grey, and the button would stay grey when power returns.
        if (!m_undoColor) m_undoColor = face->color;
        face->color = power > 0 ? *m_undoColor : kSpentUndo;
    }
}

void Hud::UndoMove() {
    InfoCanvas* info = InfoCanvas::Instance.Get();
    // The stack is checked before the power, so a press with nothing to undo costs nothing, and
    // with both empty the player is told about the missing move.
    if (CommandInvoker::IsUndoStackEmpty()) {
        if (info) info->ShowInfo(Variables::InfoName::NoUndoMove);
        return;
    }
    int power = Engine::Prefs::GetInt(PrefsHandler::UndoPower);
    if (power <= 0) {
        if (info) info->ShowInfo(Variables::InfoName::NoUndoPower);
        return;
    }
    // Both checks have passed, so the power is paid here. onUndo is raised last, when its
    // listeners, LevelStars among them, can count on the move being undone and the counter being
    // current.
    Engine::Prefs::SetInt(PrefsHandler::UndoPower, power - 1);
    CommandInvoker::UndoCommand();
    UpdateUndoText();
    onUndo.Raise();
}

void Hud::OnSkip() {
    // Set before the ad is requested, so the shared reward type already names the skip while the
    // ad layer handles it.
    Variables::rewardType = Variables::ObjectType::SkipLevel;
    if (AdsCaller* ads = AdsCaller::Instance.Get()) ads->ShowRewardedAd(_skipRewardedCallback);
}

void Hud::SkipReward(bool isRewardReady) {
    // Without a reward nothing is recorded and the level goes on as it was.
    if (!isRewardReady) return;
    // Progress has to move on before RestartGame reloads the scene; the other way round, the
    // reload could start from the skipped level.
    LevelRecord::SkipPlayedLevel();
    RestartGame();
}

void Hud::RestartGame() {
    Reload();
    if (AdsCaller* ads = AdsCaller::Instance.Get()) ads->ShowTimerAd();
}

void Hud::SettingBtnClick() {
    if (Engine::GameObject* menu = settingMenu.Get()) menu->SetActive(true);
}

void Hud::LevelSelectBtnClick() {
    if (Engine::GameObject* menu = levelSelectMenu.Get()) menu->SetActive(true);
}

void Hud::LevelComplete() {
    if (isAlreadyActionTaken) return;
    // Taken now although the panel waits 1.2 s, so a failure reported in that gap cannot open the
    // fail panel as well.
    isAlreadyActionTaken = true;
    Invoke("ShowCompletePanel", kCompletePanelDelay, [this] { ShowCompletePanel(); });
}

void Hud::ShowCompletePanel() {
    if (Engine::GameObject* menu = levelCompMenu.Get()) menu->SetActive(true);
}

void Hud::LevelFail() {
    if (isAlreadyActionTaken) return;
    isAlreadyActionTaken = true;
    if (Engine::GameObject* menu = levelFailMenu.Get()) menu->SetActive(true);
}

void Hud::DisableButtons() {
    // Null entries are passed over. Nothing in Hud makes the buttons interactable again.
    for (auto* button : {undoBtn.Get(), skipBtn.Get(), settingBtn.Get(), restartBtn.Get(), levelSelectBtn.Get()}) {
        if (button) button->SetInteractable(false);
    }
}

}  // namespace Zorvik::Brikolt
