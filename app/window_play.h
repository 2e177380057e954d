#pragma once
// The game in a window, and frames rendered with no window into a PNG.

#include <iosfwd>
#include <string>

#include "app/command_line.h"

namespace Zorvik::Brikolt::App {

/// Opens the window and plays until it is closed (or for --frames frames). Exit code.
int RunWindowPlay(const CommandLine& line, std::ostream& err);
/// Renders --frames frames on the virtual clock with the taps applied and saves the last one.
int RunScreenshot(const CommandLine& line, std::ostream& out, std::ostream& err);
/// A message box for a player who started the game from a launcher and sees no terminal.
void ShowStartupMessage(const std::string& message);

}  // namespace Zorvik::Brikolt::App
