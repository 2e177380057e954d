#pragma once
// The scenes of the game, put together in code.

#include <filesystem>
#include <functional>

#include "engine/runtime.h"

namespace Zorvik::Brikolt::App {

inline constexpr const char* kBootScene = "Boot";
inline constexpr const char* kGameScene = "Game";

/// Registers every scene of the game, the boot scene first (build index 0). `dataDir` is where
/// the analytics outboxes and remote configuration live. With `splash` the boot scene also
/// holds the pieces a player can knock away while the game loads (the window only).
void RegisterScenes(Engine::Runtime& runtime, const std::filesystem::path& dataDir, bool splash = false);
/// RegisterScenes over `dataDir`, in the shape the level runner takes.
[[nodiscard]] std::function<void(Engine::Runtime&)> GameScenes(std::filesystem::path dataDir);

}  // namespace Zorvik::Brikolt::App
