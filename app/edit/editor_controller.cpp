/*
 * Turns the editor's clicks, keys and buttons into edits of one level document and keeps the model
 * its screen is built from. Edits go through Apply, which changes the document, records the old
 * text for undo and refreshes the model; undo and redo go through Restore, which records nothing.
 * A change that needs a new screen sets m_changed; RunFrames sees it through Changed, drops the
 * runtime and has Build fill a new one. Test-plays use the same cycle, and the taps of a completed
 * one are kept until UseSolution writes them into the document.
 */
#include "app/edit/editor_controller.h"

#include <cstdint>
#include <cstdio>
#include <ostream>

#include "app/edit/edit_session.h"
#include "app/edit/palette.h"
#include "engine/input/pointer.h"
#include "engine/json/pretty_json.h"

namespace Zorvik::Brikolt::App {

using Json = nlohmann::ordered_json;

namespace {

std::string Number(double value) { return Engine::JsonNumber(value).dump(); }

// Reads the level as it stands, so callers take the name before an edit moves or deletes the
// object. An object with no "name" is called by its list and index.
std::string Describe(const Json& level, Selection s) {
    const Json* object = Selected(level, s);
    if (!object) return "nothing";
    if (s.kind == EditableKind::Level) return "the level";
    if (s.kind == EditableKind::Target)
        return "target " + std::to_string(s.index) + " place " + std::to_string(s.place);
    return object->value("name", std::string(ListOf(s.kind)) + " " + std::to_string(s.index));
}

}  // namespace

// Gives 16 hex digits, padded with zeros, so equal texts print equal fingerprints in the output;
// the buffer's 17th byte holds the terminating null.
std::string Fingerprint(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

EditorController::EditorController(LevelDocument document, int number, std::filesystem::path scratch,
                                   Zorvik::Brikolt::LevelContext context, std::ostream& out)
    : m_document(std::move(document)), m_number(number), m_scratch(std::move(scratch)),
      m_context(std::move(context)), m_out(out) {
    m_model.title = m_document.File().filename().string();
    m_model.status = "Pick from the palette and click the grid; drag to move";
    m_hooks = Hooks();
    Refresh();
    Say("document " + Fingerprint(m_document.Text()));
}

// Each hook captures this, so the controller has to stay at the same address for as long as a
// built screen can call them.
EditorHooks EditorController::Hooks() {
    EditorHooks hooks;
    hooks.onPicked = [this](Selection s) { Picked(s); };
    hooks.onMoved = [this](Selection s, Engine::Vec2 to) { Moved(s, to); };
    hooks.onRefused = [this](const std::string& why) { Refused(why); };
    hooks.onEmptyClick = [this](Engine::Vec2 at) { EmptyClick(at); };
    hooks.onAction = [this](const std::string& action) { Action(action); };
    hooks.onPalette = [this](int entry) { Palette(entry); };
    hooks.onRow = [this](int row) { Row(row); };
    return hooks;
}

void EditorController::Say(const std::string& line) { m_out << line << '\n' << std::flush; }

void EditorController::Show(const std::string& message) {
    Say(message);
    m_model.message = message;
    m_changed = true;
}

// Brings the model back in line with the document. An edit or undo can take away the selected
// object, so a selection that no longer resolves is dropped before its rows are read. A typed row
// past the new end is closed too: if five rows become three, active row 4 turns into -1 while row
// 2 stays open.
void EditorController::Refresh() {
    m_model.moves = m_document.Level().totalMoves;
    if (m_model.selection && !Selected(m_document.Document(), *m_model.selection)) m_model.selection.reset();
    m_model.rows = m_model.selection ? InspectorRows(m_document.Document(), *m_model.selection)
                                     : std::vector<InspectorRow>{};
    if (m_model.activeRow >= static_cast<int>(m_model.rows.size())) m_model.activeRow = -1;
    m_changed = true;
}

// Returns false only when the document rejects the edit; the reason is then shown and no undo step
// is added. An edit that leaves the text as it was returns true, so callers carry on as after a
// success.
bool EditorController::Apply(const Edit& edit, const std::string& what) {
    const std::string before = m_document.Text();
    std::string error;
    if (!m_document.Apply(edit, error)) {
        Show(error);
        return false;
    }
    if (m_document.Text() == before) return true;  // nothing changed: nothing to undo
    m_history.Record(before);
    m_model.status = what;
    Say(what + "; document " + Fingerprint(m_document.Text()));
    Refresh();
    return true;
}

// Replaces the whole document with an earlier text. It does not call Record, which would clear the
// redo steps; Undo or Redo has already moved the current text to the other stack.
void EditorController::Restore(const std::string& text, const std::string& what) {
    std::string error;
    if (!m_document.Apply([&](Json& json) { json = Json::parse(text); }, error)) {
        Show(error);
        return;
    }
    m_model.status = what;
    Say(what + "; document " + Fingerprint(m_document.Text()));
    Refresh();
}

// Polled by RunFrames as its stop condition. A change made by picking counts only once the mouse
// button is up; other changes count at once.
bool EditorController::Changed() const { return m_changed || (m_afterPress && !Engine::Pointer::RawButton()); }

void EditorController::Picked(Selection selection) {
    if (m_model.selection == selection) return;
    m_model.selection = selection;
    m_model.activeRow = -1;
    m_model.status = "selected " + Describe(m_document.Document(), selection);
    Say(m_model.status);
    Refresh();
    // Refresh has just set m_changed, which would rebuild the screen and reset the pointer in the
    // middle of the press. Waiting for the release lets the same press go on as a drag.
    m_changed = false;
    m_afterPress = true;
}

void EditorController::Moved(Selection s, Engine::Vec2 to) {
    Apply(MoveEdit(s, to), "moved " + Describe(m_document.Document(), s) + " to " + Number(to.x) + ", " + Number(to.y));
}

void EditorController::Refused(const std::string& why) { Show(why); }

void EditorController::EmptyClick(Engine::Vec2 at) {
    if (!m_model.armed) {
        if (m_model.selection) {
            m_model.selection.reset();
            Refresh();
        }
        return;
    }
    const std::string& label = App::Palette()[static_cast<std::size_t>(*m_model.armed)].label;
    if (Apply(PlaceEdit(*m_model.armed, m_model.size, at), "placed " + label + " at " + Number(at.x) + ", " + Number(at.y))) {
        // The new object is taken to be the last in its list: with five entries after the edit,
        // index 4 is selected. Apply refreshed the rows for the old selection, so Refresh has to
        // run again for this one.
        const PaletteEntry& entry = App::Palette()[static_cast<std::size_t>(*m_model.armed)];
        const Json& list = m_document.Document()[ListOf(entry.kind)];
        m_model.selection = Selection{entry.kind, static_cast<int>(list.size()) - 1};
        m_model.armed.reset();
        Refresh();
    }
}

void EditorController::Palette(int entry) {
    // Choosing the armed entry again disarms it, so the palette buttons work as toggles.
    m_model.armed = m_model.armed == entry ? std::nullopt : std::optional<int>(entry);
    m_model.status = m_model.armed ? "click the grid to place " + App::Palette()[static_cast<std::size_t>(entry)].label
                                   : "nothing to place";
    m_changed = true;
}

// A row that NextValue can step is changed at once; otherwise the row opens for typing and TypeKey
// takes the keys. The reference r points into m_model.rows, which Refresh replaces inside Apply,
// so it must not be read after that call.
void EditorController::Row(int row) {
    if (!m_model.selection || row < 0 || row >= static_cast<int>(m_model.rows.size())) return;
    const InspectorRow& r = m_model.rows[static_cast<std::size_t>(row)];
    if (auto next = NextValue(r, m_context)) {
        InspectorRow after = r;
        after.value = *next;
        Apply(RowEdit(*m_model.selection, r, *next), (r.type == FieldType::Add || r.type == FieldType::Remove ? "" : "set ") + RowText(after));
        return;
    }
    m_model.activeRow = row;
    m_model.typed.clear();
    m_model.status = "type the value, then Enter (Esc: leave it)";
    m_changed = true;
}

// Needs an open row and a selection, since it indexes the rows with activeRow; Key checks for the
// open row first.
void EditorController::TypeKey(const std::string& key) {
    if (key == "Escape") {
        m_model.activeRow = -1;
    } else if (key == "Backspace") {
        if (!m_model.typed.empty()) m_model.typed.pop_back();
    } else if (key == "Return" || key == "Keypad Enter") {
        const InspectorRow row = m_model.rows[static_cast<std::size_t>(m_model.activeRow)];
        std::string error;
        auto value = TypedValue(row, m_model.typed, error);
        // The row closes before the value is judged, so a rejected value also ends the typing and
        // the row has to be clicked again.
        m_model.activeRow = -1;
        if (!value) {
            Show(error);
        } else {
            InspectorRow after = row;
            after.value = *value;
            Apply(RowEdit(*m_model.selection, row, *value), "set " + RowText(after));
        }
    } else {
        // The prefix "Keypad " is seven characters, so "Keypad 7" becomes "7". Longer key names
        // and characters that cannot be part of a number are ignored.
        std::string typed = key.starts_with("Keypad ") ? key.substr(7) : key;
        if (typed.size() == 1 && std::string_view("0123456789.,-").find(typed[0]) != std::string_view::npos)
            m_model.typed += typed;
    }
    m_changed = true;
}

// The order of the checks decides who gets a key. A test-play swallows everything but Escape and
// P, and an open row comes before the shortcuts, so "-" is typed there instead of shrinking the
// object. Escape undoes one layer at a time: the message, then the inspector, then the armed entry
// and the selection together.
void EditorController::Key(const std::string& key, bool ctrl, bool shift) {
    if (m_playing) {
        if (key == "Escape" || key == "P") Play(false);
        return;
    }
    if (m_model.inspector && m_model.activeRow >= 0) return TypeKey(key);
    if (ctrl && (key == "Z" || key == "Y")) return Action(key == "Y" || shift ? "redo" : "undo");
    if (key == "Escape") {
        if (!m_model.message.empty()) return Action("dismiss");
        if (m_model.inspector) return Action("inspect");
        m_model.armed.reset();
        m_model.selection.reset();
        return Refresh();
    }
    static const std::vector<std::pair<std::string, std::string>> keys{
        {"R", "rotate+"},  {"E", "rotate-"},       {"=", "bigger"},       {"Keypad +", "bigger"},
        {"-", "smaller"},  {"Keypad -", "smaller"}, {"D", "duplicate"},    {"Delete", "delete"},
        {"T", "target"},   {"I", "inspect"},       {"P", "play"},         {"S", "save"},
        {"U", "solution"},
    };
    for (const auto& [name, action] : keys) {
        if (key == name && !ctrl) return Action(action);
    }
}

void EditorController::Action(const std::string& action) {
    if (action == "dismiss") {
        m_model.message.clear();
        m_changed = true;
    } else if (action == "undo" || action == "redo") {
        const std::string text = action == "undo" ? m_history.Undo(m_document.Text()) : m_history.Redo(m_document.Text());
        if (text.empty()) return Show("nothing to " + action);
        Restore(text, action == "undo" ? "undid the last edit" : "redid the edit");
    } else if (action == "inspect") {
        m_model.inspector = !m_model.inspector;
        m_model.activeRow = -1;
        // With nothing selected it shows the level's own keys.
        if (m_model.inspector && !m_model.selection) m_model.selection = Selection{EditableKind::Level};
        // The level itself is selected only to fill the inspector, and Tool refuses it, so closing
        // the inspector lets go of it. A selected object stays selected.
        if (!m_model.inspector && m_model.selection && m_model.selection->kind == EditableKind::Level)
            m_model.selection.reset();
        Refresh();
    } else if (action == "size") {
        m_model.size = (m_model.size + 1) % kPaletteSizes;
        m_changed = true;
    } else if (action == "moves-" || action == "moves+") {
        const int moves = m_document.Level().totalMoves + (action == "moves+" ? 1 : -1);
        Apply(BudgetEdit(moves), "move budget " + std::to_string(moves));
    } else if (action == "play") {
        Play(true);
    } else if (action == "save") {
        Save();
    } else if (action == "solution") {
        UseSolution();
    } else if (action == "tutorial") {
        PointAtStep();
    } else {
        Tool(action);
    }
}

// Handles the actions that need a selected object. The name is taken first because the edit may
// remove what it describes.
void EditorController::Tool(const std::string& action) {
    if (!m_model.selection || m_model.selection->kind == EditableKind::Level)
        return Show("select an object first (click it)");
    const Selection s = *m_model.selection;
    const std::string name = Describe(m_document.Document(), s);
    if (action == "rotate+" || action == "rotate-") {
        Apply(RotateEdit(s, action == "rotate+" ? 15 : -15), "turned " + name + (action == "rotate+" ? " by 15" : " by -15"));
    } else if (action == "bigger" || action == "smaller") {
        // The factors are reciprocal, 1.25 * 0.8 = 1, so one step up and one step down cancel out.
        Apply(ScaleEdit(s, action == "bigger" ? 1.25 : 0.8), "scaled " + name);
    } else if (action == "duplicate") {
        Apply(DuplicateEdit(s), "copied " + name);
    } else if (action == "delete") {
        if (Apply(DeleteEdit(s), "deleted " + name)) {
            // After a deletion the same index can name the next object in the list, which Refresh
            // would accept as still selected, so the selection is cleared here.
            m_model.selection.reset();
            Refresh();
        }
    } else if (action == "target") {
        if (s.kind == EditableKind::Target) {
            Apply(DuplicateEdit(s), "another place for target " + std::to_string(s.index));
        } else if (s.kind == EditableKind::Piece) {
            Apply(AddTargetEdit(s.index), "a target for " + name);
        } else {
            Show("only a piece has a target");
        }
    }
}

// Stopping only raises m_changed. The game's runtime is still alive while the result is read, and
// RunFrames drops it afterwards.
void EditorController::Play(bool start) {
    m_playing = start;
    m_changed = true;
    if (start) {
        m_recorder = std::make_unique<TapRecorder>();
        Say("test-playing " + m_model.title + " (Esc to come back)");
        return;
    }
    if (!m_recorder) return;
    const std::size_t taps = m_recorder->Taps().size();
    const std::string rest = PiecePoses();
    const std::string where = rest.empty() ? "" : "\nthe pieces stand: " + rest;
    if (m_recorder->Completed()) {
        // Only a completed run replaces the kept taps, so an unfinished one leaves an earlier
        // solution ready to use.
        m_taps = m_recorder->Taps();
        m_movesUsed = m_recorder->MovesUsed();
        Show("test-play completed the level with " + std::to_string(taps) + " taps, " +
             std::to_string(m_movesUsed) + " moves: Use as solution (U) makes them the solution" + where);
    } else {
        Show("test-play ended before the level was complete (" + std::to_string(taps) + " taps): nothing recorded" +
             where);
    }
    m_recorder.reset();
}

void EditorController::UseSolution() {
    if (m_taps.empty()) return Show("complete the level in a test-play (P) first: its taps become the solution");
    Apply(SolutionEdit(m_taps, m_movesUsed),
          "solution from the test-play's " + std::to_string(m_taps.size()) + " taps, budget " + std::to_string(m_movesUsed));
}

// Looks for the first solution step whose first progress entry has the selected piece's propIndex.
// Steps count from 0 in the edit and from 1 in the message, so step 0 is reported as "tutorial
// step 1".
void EditorController::PointAtStep() {
    const Json& level = m_document.Document();
    if (!m_model.selection || m_model.selection->kind != EditableKind::Piece)
        return Show("select the piece of a solution step to point the tutorial at it");
    const Json& propIndex = level["pieces"][static_cast<std::size_t>(m_model.selection->index)]["propIndex"];
    const Json& steps = level.value("solution", Json::array());
    for (std::size_t step = 0; step < steps.size(); ++step) {
        if (steps[step]["progressList"][0]["propIndex"] == propIndex) {
            Apply(TutorialEdit(static_cast<int>(step)), "tutorial step " + std::to_string(step + 1) + " toggled");
            return;
        }
    }
    Show("that piece starts no solution step: record a solution first");
}

void EditorController::Save() {
    // Printed and flushed before the proof starts, because SaveLevel runs to its end before this
    // method goes on.
    Say("proving " + m_model.title + "...");
    SaveResult saved = SaveLevel(m_document, m_number, m_scratch / "proof");
    Say(saved.message);
    std::string shown = saved.message;
    if (!saved.saved && !saved.problems.empty()) {
        shown = "not saved: " + m_model.title + ", the prover found " + std::to_string(saved.problems.size()) +
                (saved.problems.size() == 1 ? " problem:" : " problems:");
        for (const std::string& problem : saved.problems) {
            Say("    " + problem);
            shown += "\n- " + problem;
        }
    }
    // The status keeps the message up to and including its first colon; the full text goes into
    // the message.
    m_model.status = saved.message.substr(0, saved.message.find(':') + 1);
    m_model.message = shown;
    m_changed = true;
}

void EditorController::Build(Engine::Runtime& runtime) {
    if (!m_playing) {
        BuildEditor(runtime, m_document.Level(), m_model, m_hooks);
        return;
    }
    std::string error;
    // The test-play gets the document's current text, so unsaved edits are played too. If it
    // cannot start, playing is switched off and the editor is built into the same runtime; Show
    // comes first so that the model already holds the reason.
    if (!StartTestPlay(runtime, m_document.Text(), m_model.title, m_number, m_scratch / "play", error)) {
        m_playing = false;
        m_recorder.reset();
        Show("cannot test-play: " + error);
        BuildEditor(runtime, m_document.Level(), m_model, m_hooks);
    }
}

}  // namespace Zorvik::Brikolt::App
