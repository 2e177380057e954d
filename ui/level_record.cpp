/*
 * Keeps each level's results as integers in the preferences, under keys made of a word and the
 * file number. Completing a level clears its failure but leaves its skip mark, so a reader has to
 * weigh that mark against the stars.
 */
#include "ui/level_record.h"

#include <algorithm>

#include "core/level_replay.h"
#include "engine/store/prefs.h"
#include "vocabulary/variables.h"

namespace Zorvik::Brikolt::LevelRecord {
namespace {

std::string Key(const char* what, int file) { return what + std::to_string(file); }

}  // namespace

int Stars(int file) { return std::clamp(Engine::Prefs::GetInt(Key("Stars", file)), 0, 3); }

bool IsSkipped(int file) { return Engine::Prefs::GetInt(Key("Skipped", file)) != 0; }

bool HasFailed(int file) { return Engine::Prefs::GetInt(Key("Failed", file)) != 0; }

int StarsFor(bool usedUndo, bool usedHint, bool failedBefore) {
    if (failedBefore || (usedUndo && usedHint)) return 1;
    return usedUndo || usedHint ? 2 : 3;
}

int TotalStars() {
    int total = 0;
    for (int file = 1; file <= Variables::TotalLevel; ++file) total += Stars(file);
    return total;
}

void MarkCompleted(int file, int stars) {
    const std::string starsKey = Key("Stars", file);
    const std::string failedKey = Key("Failed", file);
    // A completion stores at least 1 star, so 0 goes on meaning not completed. A stored 3 survives
    // a later play worth 1.
    Engine::Prefs::SetInts({{starsKey, std::max(Stars(file), std::clamp(stars, 1, 3))}, {failedKey, 0}});
}

void MarkFailed(int file) { Engine::Prefs::SetInt(Key("Failed", file), 1); }

void MarkSkipped(int file) { Engine::Prefs::SetInt(Key("Skipped", file), 1); }

void SkipPlayedLevel() {
    const Engine::Prefs::Together together;
    // Joins the writes below until the function returns. The played file is read before
    // AdvanceLevel, or the mark could land on the following level.
    MarkSkipped(PlayedLevelFile());
    AdvanceLevel();
}

std::string Title(int number) {
    std::string title = "Level " + std::to_string(number);
    if (number >= 1 && number <= Variables::TotalLevel) title += " / " + std::to_string(Variables::TotalLevel);
    return title;
}

}  // namespace Zorvik::Brikolt::LevelRecord
