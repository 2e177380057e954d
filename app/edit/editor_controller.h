#pragma once
// What the editor does with each key, click and drop, apart from the window: every edit goes
// through the loader's check and onto the undo history; the scene is made again after it.

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "app/edit/edit_history.h"
#include "app/edit/editor_scene.h"
#include "app/edit/level_document.h"
#include "app/edit/test_play.h"

namespace Zorvik::Brikolt::App {

class EditorController {
public:
    EditorController(LevelDocument document, int number, std::filesystem::path scratch,
                     Zorvik::Brikolt::LevelContext context, std::ostream& out);

    /// A key by SDL's name, with Ctrl and Shift as held.
    void Key(const std::string& key, bool ctrl, bool shift);
    /// A tool button's action (see EditorTools), or "dismiss" for the message panel.
    void Action(const std::string& action);
    void Palette(int entry);
    void Row(int row);
    void Picked(Selection selection);
    void Moved(Selection selection, Engine::Vec2 to);
    void EmptyClick(Engine::Vec2 at);
    void Refused(const std::string& why);

    [[nodiscard]] const LevelDocument& Document() const { return m_document; }
    [[nodiscard]] const EditorModel& Model() const { return m_model; }
    [[nodiscard]] bool Playing() const { return m_playing; }
    /// Whether the scene must be made again (and so the frames stop); cleared by Rebuilt.
    [[nodiscard]] bool Changed() const;
    void Rebuilt() { m_changed = m_afterPress = false; }
    /// Builds the editor or, while test-playing, the game into `runtime`.
    void Build(Engine::Runtime& runtime);

private:
    [[nodiscard]] EditorHooks Hooks();
    bool Apply(const Edit& edit, const std::string& what);
    void Restore(const std::string& text, const std::string& what);
    void Say(const std::string& line);
    void Show(const std::string& message);
    void Refresh();
    void Save();
    void Play(bool start);
    void UseSolution();
    void PointAtStep();
    void TypeKey(const std::string& key);
    void Tool(const std::string& action);

    LevelDocument m_document;
    int m_number;
    std::filesystem::path m_scratch;
    Zorvik::Brikolt::LevelContext m_context;
    std::ostream& m_out;
    EditHistory m_history;
    EditorModel m_model;
    EditorHooks m_hooks;  // the scene's buttons hold on to these
    bool m_changed = true;
    bool m_afterPress = false;  // changed, but made again only once the press ends (a drag goes on)
    bool m_playing = false;
    std::unique_ptr<TapRecorder> m_recorder;
    std::vector<RecordedTap> m_taps;  // the last test-play's, when it completed the level
    int m_movesUsed = 0;
};

/// A short fingerprint of `text` (16 hex digits), printed after each change so a run's log
/// shows which states are the same bytes.
[[nodiscard]] std::string Fingerprint(const std::string& text);

}  // namespace Zorvik::Brikolt::App
