#pragma once
// What each subcommand does. Each returns the process exit code.

#include <iosfwd>

#include "app/command_line.h"

namespace Zorvik::Brikolt::App {

/// Boots the game with no window and runs `frames` frames on the virtual clock.
int RunHeadless(const CommandLine& line, std::ostream& err);
/// Prints every stored setting as key=value, sorted by key.
int PrintPrefs(const CommandLine& line, std::ostream& out);
/// Checks the level files; 1 when any is bad.
int RunValidate(const CommandLine& line, std::ostream& out, std::ostream& err);

}  // namespace Zorvik::Brikolt::App
