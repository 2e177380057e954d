/*
 * Gathers what counts against one play of a level and records its outcome once. OnEnable fixes the
 * level file, undo and hint events set flags, and the first of completion and failure sets
 * m_ended, after which the other is ignored.
 */
#include "ui/level_stars.h"

#include "core/level_replay.h"
#include "ui/hud.h"
#include "ui/level_record.h"
#include "vocabulary/event_manager.h"

namespace Zorvik::Brikolt {

void LevelStars::OnEnable() {
    // Before the level ends progress has not moved on: this is the file in play.
    m_level = PlayedLevelFile();
    if (Hud* h = hud.Get()) h->onUndo.Subscribe<&LevelStars::Undone>(this);
    EventManager::OnShowHint.Subscribe<&LevelStars::HintShown>(this);
    EventManager::OnLevelComplete.Subscribe<&LevelStars::LevelComplete>(this);
    EventManager::OnLevelFail.Subscribe<&LevelStars::LevelFail>(this);
}

void LevelStars::OnDisable() {
    if (Hud* h = hud.Get()) h->onUndo.Unsubscribe<&LevelStars::Undone>(this);
    EventManager::OnShowHint.Unsubscribe<&LevelStars::HintShown>(this);
    EventManager::OnLevelComplete.Unsubscribe<&LevelStars::LevelComplete>(this);
    EventManager::OnLevelFail.Unsubscribe<&LevelStars::LevelFail>(this);
}

void LevelStars::LevelComplete() {
    if (m_ended) return;
    m_ended = true;
    // The failure is read before MarkCompleted clears it. A completion after a failure earns 1
    // star, and the next play without help can earn 3.
    m_earned = LevelRecord::StarsFor(m_usedUndo, m_usedHint, LevelRecord::HasFailed(m_level));
    LevelRecord::MarkCompleted(m_level, m_earned);
}

void LevelStars::LevelFail() {
    if (m_ended) return;
    m_ended = true;
    LevelRecord::MarkFailed(m_level);
}

}  // namespace Zorvik::Brikolt
