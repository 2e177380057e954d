/*
 * Paints a grid of level cells from the stored records and starts a replay from it. Enabling the
 * panel announces it as open and repaints; disabling it announces the close. Play closes the panel
 * and reloads the active scene.
 */
#include "ui/level_select.h"

#include <string>

#include "core/level_replay.h"
#include "engine/game_object.h"
#include "engine/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/level_record.h"
#include "vocabulary/event_manager.h"

namespace Zorvik::Brikolt {
namespace {

constexpr Engine::Color kReached{74, 111, 165, 255};
constexpr Engine::Color kCurrent{232, 106, 92, 255};
constexpr Engine::Color kLocked{190, 186, 196, 255};

std::string StarText(int stars) {
    std::string text;
    for (int i = 0; i < 3; ++i) text += i < stars ? "\u2605" : "\u2606";
    return text;
}

}  // namespace

void LevelSelect::OnEnable() {
    EventManager::InvokeUiOpened(true);
    Refresh();
}

void LevelSelect::OnDisable() { EventManager::InvokeUiOpened(false); }

void LevelSelect::Refresh() {
    const int stored = StoredLevelFile();
    // Cells are matched to files by position alone: index 0 is file 1, so reordering them changes
    // which record each shows.
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const int file = static_cast<int>(i) + 1;
        const Cell& cell = cells[i];
        const bool reached = IsLevelReached(file);
        const int stars = LevelRecord::Stars(file);
        if (Engine::Button* button = cell.button.Get()) button->SetInteractable(reached);
        // Locked is tested first, so the stored file gets the current colour only when it is also
        // reached.
        if (Engine::Image* face = cell.face.Get())
            face->color = !reached ? kLocked : file == stored ? kCurrent : kReached;
        if (Engine::Text* text = cell.stars.Get()) text->text = stars > 0 ? StarText(stars) : "";
        // Completing a level leaves its skipped flag in the store, so the star count must hide the
        // mark.
        if (Engine::GameObject* mark = cell.skippedMark.Get())
            mark->SetActive(stars == 0 && LevelRecord::IsSkipped(file));
    }
}

void LevelSelect::Play(int file) {
    // A refused replay leaves the panel open and the scene running.
    if (!StartReplay(file)) return;
    Close();
    Engine::Runtime& runtime = *Engine::Runtime::Current();
    runtime.Scenes().LoadScene(runtime.Scenes().ActiveBuildIndex());
}

void LevelSelect::Close() { Object().SetActive(false); }

}  // namespace Zorvik::Brikolt
