#pragma once
// The scenes of the game, put together in code.

#include "engine/runtime.h"

namespace Brikolt::App {

inline constexpr const char* kBootScene = "Boot";

/// Registers every scene of the game with the runtime, the boot scene first (build index 0).
void RegisterScenes(Engine::Runtime& runtime);

}  // namespace Brikolt::App
