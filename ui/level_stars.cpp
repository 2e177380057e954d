#include "ui/level_stars.h"

#include "core/level_replay.h"
#include "ui/hud.h"
#include "ui/level_record.h"
#include "vocabulary/event_manager.h"

namespace Zorvik::Brikolt {

void LevelStars::OnEnable() {
    // Before the level ends progress has not moved on: this is the file in play.
    m_level = PlayedLevelFile();
    if (Hud* h = hud.Get()) h->onUndo.Subscribe(this, &LevelStars::Undone);
    EventManager::OnShowHint.Subscribe(this, &LevelStars::HintShown);
    EventManager::OnLevelComplete.Subscribe(this, &LevelStars::LevelComplete);
    EventManager::OnLevelFail.Subscribe(this, &LevelStars::LevelFail);
}

void LevelStars::OnDisable() {
    if (Hud* h = hud.Get()) h->onUndo.Unsubscribe(this, &LevelStars::Undone);
    EventManager::OnShowHint.Unsubscribe(this, &LevelStars::HintShown);
    EventManager::OnLevelComplete.Unsubscribe(this, &LevelStars::LevelComplete);
    EventManager::OnLevelFail.Unsubscribe(this, &LevelStars::LevelFail);
}

void LevelStars::LevelComplete() {
    if (m_ended) return;
    m_ended = true;
    LevelRecord::MarkCompleted(m_level, LevelRecord::StarsFor(m_usedUndo, m_usedHint, LevelRecord::HasFailed(m_level)));
}

void LevelStars::LevelFail() {
    if (m_ended) return;
    m_ended = true;
    LevelRecord::MarkFailed(m_level);
}

}  // namespace Zorvik::Brikolt
