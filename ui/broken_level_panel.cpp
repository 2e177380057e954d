/*
 * Shows why a level could not be loaded and lets the player move past it. Show fills in the
 * message through WrapLines, activates the object and announces an open panel; OnDisable announces
 * the close. `m_shown` pairs the two events, so repeated Show calls announce a single opening.
 */
#include "ui/broken_level_panel.h"

#include "core/level_replay.h"
#include "engine/game_object.h"
#include "engine/runtime.h"
#include "engine/ui/text.h"
#include "ui/level_record.h"
#include "vocabulary/event_manager.h"

namespace Zorvik::Brikolt {

std::string WrapLines(const std::string& text, std::size_t width) {
    // A width of 0 means no wrapping; the loop below could otherwise cut 0 characters forever.
    if (width == 0) return text;
    std::string out;
    std::size_t lineStart = 0;  // in out
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t end = text.find(' ', i);
        if (end == std::string::npos) end = text.size();
        std::string word = text.substr(i, end - i);
        i = end + 1;
        while (!word.empty()) {
            const std::size_t used = out.size() - lineStart;
            // The room left allows for the joining space: with width 34 and 20 used, 13 characters
            // fit.
            const std::size_t room = used == 0 ? width : (used + 1 < width ? width - used - 1 : 0);
            if (word.size() <= room) {
                if (used > 0) out += ' ';
                out += word;
                break;
            }
            if (used > 0) {
                out += '\n';
                lineStart = out.size();
                continue;
            }
            // A word longer than a line (a path): cut after a folder if one fits, else anywhere.
            const std::size_t slash = word.rfind('/', width - 1);
            // With width 10, "levels/pack/a.json" becomes "levels/", "pack/" and "a.json". A slash
            // at index 0 is passed over, as it would stand alone on its line.
            const std::size_t cut = slash != std::string::npos && slash > 0 ? slash + 1 : width;
            out += word.substr(0, cut) + '\n';
            lineStart = out.size();
            word.erase(0, cut);
        }
    }
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

void BrokenLevelPanel::Show(const std::string& reason) {
    if (Engine::Text* text = messageText.Get()) {
        text->text =
            "Level " + std::to_string(ShownLevelNumber()) + " could not be loaded:\n" + WrapLines(reason, lineLength);
    }
    Object().SetActive(true);
    if (!m_shown) EventManager::InvokeUiOpened(true);
    m_shown = true;
}

void BrokenLevelPanel::SkipLevel() {
    // Progress must move before the scene reloads, so that the reload finds the new level.
    LevelRecord::SkipPlayedLevel();
    Engine::Runtime& runtime = *Engine::Runtime::Current();
    runtime.Scenes().LoadScene(runtime.Scenes().ActiveBuildIndex());
}

void BrokenLevelPanel::OnDisable() {
    if (m_shown) EventManager::InvokeUiOpened(false);
    m_shown = false;
}

}  // namespace Zorvik::Brikolt
