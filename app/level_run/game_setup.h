#pragma once
// What every run needs before the first scene: the physics layers, the materials and the
// level loader.

#include <string>

namespace Brikolt::App {

/// Loads settings/physics.json and settings/materials.json and registers the level loader.
/// On a bad settings file returns false with one line naming the file and the reason.
[[nodiscard]] bool SetUpGame(std::string& error);

}  // namespace Brikolt::App
