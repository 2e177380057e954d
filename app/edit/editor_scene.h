#pragma once
// The editor's scene: the level's pieces and static parts, each draggable and snapped to the
// authoring grid, drawn over the grid's dots in the same play area the game shows; its fail
// zones and targets drawn for reference; a status line and the keys at the top and bottom.

#include <functional>
#include <string>

#include "app/edit/level_document.h"
#include "core/level/level_data.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/runtime.h"

namespace Engine {
class Text;
}

namespace Zorvik::Brikolt::App {

/// The authoring lattice's spacing in the editor, metres.
inline constexpr float kEditorCellSize = 0.25f;

struct EditorHooks {
    std::function<void(EditableKind, int, Engine::Vec2)> onMoved;
    std::function<void(const std::string&)> onRefused;
};

struct EditorView {
    Engine::Ref<Engine::Text> status;  ///< the line under the title
};

/// Builds the editor for `level` (named `title` on screen) into the current scene.
EditorView BuildEditor(Engine::Runtime& runtime, const Zorvik::Brikolt::LevelData& level, const std::string& title,
                       const EditorHooks& hooks);

}  // namespace Zorvik::Brikolt::App
