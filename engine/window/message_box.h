#pragma once
// A message the player sees even when no window could open: the system's own error box.

#include <string>

namespace Engine {

/// Shows `message` in an error box titled `title` and waits for it to be closed; does nothing
/// where there is no display.
void ShowErrorBox(const std::string& title, const std::string& message);

}  // namespace Engine
