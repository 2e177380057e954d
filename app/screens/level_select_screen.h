#pragma once
// The level-select panel, put together in code: a grid of the 80 levels on a card.

#include "engine/runtime.h"

namespace Zorvik::Brikolt::App::Screens {

/// Builds the panel (inactive) under `canvas`.
Engine::ObjectRef BuildLevelSelectPanel(Engine::Runtime& runtime, Engine::ObjectRef canvas);

}  // namespace Zorvik::Brikolt::App::Screens
