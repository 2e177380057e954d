#pragma once
// The editor's scene: the level's pieces, static parts and targets' ghosts, each draggable and
// snapped to the authoring grid, drawn over the grid's dots in the same play area the game
// shows; its fail zones drawn for reference; and around it the palette, the tool buttons, the
// inspector and the message panel. The scene is made again from the model after every change.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/edit/edits.h"
#include "app/edit/field_rows.h"
#include "app/edit/level_document.h"
#include "engine/math.h"
#include "engine/runtime.h"

namespace Zorvik::Brikolt::App {

/// The authoring lattice's spacing in the editor, metres.
inline constexpr float kEditorCellSize = 0.25f;
/// A target's ghost snaps finer: where a piece comes to rest is rarely on the lattice.
inline constexpr float kTargetCellSize = 0.05f;

/// What the scene shows.
struct EditorModel {
    std::string title;
    std::optional<Selection> selection;
    std::optional<int> armed;  ///< the palette entry a click in the play area places
    int size = 1;              ///< the size pieces are placed in
    bool inspector = false;
    std::vector<InspectorRow> rows;
    int activeRow = -1;  ///< the row being typed into
    std::string typed;
    std::string message;  ///< shown in a panel until dismissed; empty: none
    std::string status;   ///< the line under the title
    int moves = 0;
};

struct EditorHooks {
    std::function<void(Selection)> onPicked;
    std::function<void(Selection, Engine::Vec2)> onMoved;
    std::function<void(const std::string&)> onRefused;
    /// A click in the play area on nothing, at this lattice point.
    std::function<void(Engine::Vec2)> onEmptyClick;
    /// A tool button: its action's name ("undo", "rotate+", ...).
    std::function<void(const std::string&)> onAction;
    std::function<void(int)> onPalette;
    std::function<void(int)> onRow;
};

/// The tool buttons' actions, in the order they are shown.
[[nodiscard]] const std::vector<std::pair<std::string, std::string>>& EditorTools();

/// `text` broken at spaces into lines of at most `width` characters.
[[nodiscard]] std::string Wrap(const std::string& text, std::size_t width);

/// Builds the editor for `level` into the current scene.
void BuildEditor(Engine::Runtime& runtime, const Zorvik::Brikolt::LevelData& level, const EditorModel& model,
                 const EditorHooks& hooks);

}  // namespace Zorvik::Brikolt::App
