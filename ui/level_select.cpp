/*
 * Fills the level cells from stored progress and handles taps on them. A cell's index plus one is
 * its level file, a rule that Refresh and Refuse both rest on. Play either refuses with a notice
 * and a shake, or sets up the replay, closes the panel and reloads the active scene. The opened
 * and closed events are tied to enabling and disabling, so Close needs to send none itself.
 */
#include "ui/level_select.h"

#include <cmath>
#include <numbers>
#include <string>

#include "core/level_replay.h"
#include "engine/game_object.h"
#include "engine/runtime.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/level_record.h"
#include "ui/motion/reduce_motion.h"
#include "engine/ui/ui_rect.h"
#include "vocabulary/event_manager.h"

namespace Zorvik::Brikolt {
namespace {

constexpr Engine::Color kReached{74, 111, 165, 255};
constexpr Engine::Color kCurrent{232, 106, 92, 255};
constexpr Engine::Color kLocked{190, 186, 196, 255};
constexpr double kNoticeSeconds = 2.0;
constexpr float kShakeSeconds = 0.4f;
constexpr float kShakePixels = 8;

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
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const int file = static_cast<int>(i) + 1;
        const Cell& cell = cells[i];
        const bool reached = IsLevelReached(file);
        const int stars = LevelRecord::Stars(file);
        // A locked cell still takes the tap, to say why it is locked.
        if (Engine::Button* button = cell.button.Get()) button->SetInteractable(true);
        // Locked is tested first, so the stored level gets the current colour once it counts as
        // reached.
        if (Engine::Image* face = cell.face.Get())
            face->color = !reached ? kLocked : file == stored ? kCurrent : kReached;
        if (Engine::Text* text = cell.stars.Get()) text->text = stars > 0 ? StarText(stars) : "";
        // The skip mark stays in the store after a completion, so the stars decide whether it is
        // still shown.
        if (Engine::GameObject* mark = cell.skippedMark.Get())
            mark->SetActive(stars == 0 && LevelRecord::IsSkipped(file));
    }
}

void LevelSelect::Play(int file) {
    if (!IsLevelReached(file)) {
        Refuse(file);
        return;
    }
    // When the replay cannot start, the panel stays open and the scene is left alone.
    if (!StartReplay(file)) return;
    Close();
    Engine::Runtime& runtime = *Engine::Runtime::Current();
    runtime.Scenes().LoadScene(runtime.Scenes().ActiveBuildIndex());
}

void LevelSelect::Close() { Object().SetActive(false); }

void LevelSelect::Refuse(int file) {
    if (Engine::Text* text = notice.Get()) {
        text->text = "Finish level " + std::to_string(StoredLevelFile()) + " first";
        // Drops the hide still pending from an earlier tap. After taps at 0 and 1.5 s the notice
        // goes at 3.5 s, not at 2.
        CancelInvoke("HideNotice");
        Invoke("HideNotice", kNoticeSeconds, [this] {
            if (Engine::Text* t = notice.Get()) t->text.clear();
        });
    }
    // The notice is already up, so an unknown file or reduced motion costs just the shake.
    if (file < 1 || file > static_cast<int>(cells.size()) || ReduceMotion::IsOn()) return;
    const Cell& locked = cells[static_cast<std::size_t>(file - 1)];
    Engine::ObjectRef cell = locked.object;
    Engine::GameObject* object = cell.Get();
    Engine::UiRect* rect = object ? object->GetComponent<Engine::UiRect>() : nullptr;
    if (!rect) return;
    // An earlier shake is stopped and the cell put back at homeX, so quick taps neither compete
    // nor leave it off its place.
    Engine::Tweens::KillAll(cell);
    const float home = locked.homeX;
    rect->anchoredPosition.x = home;
    // Side to side three times, dying out, and back where it was.
    Engine::Tweens::Value(
        0, 1, kShakeSeconds,
        [cell, home](float t) {
            Engine::GameObject* o = cell.Get();
            // Six pi over the run makes three full swings, and 1 - t shrinks them: the first peak,
            // near t = 1/12, is about 7.3 pixels, and t = 1 ends at home. The cell is looked up
            // each time because it may be gone before the tween ends.
            if (auto* r = o ? o->GetComponent<Engine::UiRect>() : nullptr)
                r->anchoredPosition.x = home + kShakePixels * (1 - t) * std::sin(t * 6 * std::numbers::pi_v<float>);
        },
        cell);
}

}  // namespace Zorvik::Brikolt
