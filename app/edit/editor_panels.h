#pragma once
// The editor's controls around the play area: title and status at the top with the tool
// buttons, the palette at the bottom with the keys, and over the play area the inspector and
// the message panel.

#include "app/edit/editor_scene.h"

namespace Zorvik::Brikolt::App {

void BuildPanels(Engine::Runtime& runtime, const EditorModel& model, const EditorHooks& hooks);

}  // namespace Zorvik::Brikolt::App
