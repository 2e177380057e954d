#pragma once
// `brikolt edit`: the level editor on the authoring grid, in a window.

#include <iosfwd>

#include "app/command_line.h"

namespace Zorvik::Brikolt::App {

/// Opens the level of --level N (levels/Level-N.json) or --level-file FILE in the editor until
/// the window is closed. Keys: S proves the layout and saves it, P test-plays it, Escape (or
/// P) comes back from a test-play. Exit code.
int RunEdit(const CommandLine& line, std::ostream& out, std::ostream& err);

}  // namespace Zorvik::Brikolt::App
