#pragma once
// `brikolt edit`: the level editor on the authoring grid, in a window.

#include <iosfwd>

#include "app/command_line.h"

namespace Zorvik::Brikolt::App {

/// Opens the level of --level N (levels/Level-N.json) or --level-file FILE, or with --new FILE
/// a level to be (ground and walls), in the editor until the window is closed. Exit code.
int RunEdit(const CommandLine& line, std::ostream& out, std::ostream& err);

}  // namespace Zorvik::Brikolt::App
