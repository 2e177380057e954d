#pragma once
// Plays one level with no window on the virtual clock, driven by a taps file or by the
// level's own solution, printing every game event and then the outcome.

#include <iosfwd>

#include "app/command_line.h"

namespace Zorvik::Brikolt {
struct LevelData;
}

namespace Zorvik::Brikolt::App {

/// What --hints starts a level with: the stored hint power, raised to one more than the
/// hints the level's whole solution takes (the extra one covers a hint that undoes a wrong
/// move), so a fresh install can hint its way through any level.
void GrantHintPower(const Zorvik::Brikolt::LevelData& level);

/// Returns the process exit code: 0 when the run was played (whatever its outcome),
/// 1 on a bad taps file, level or settings.
int RunHeadlessPlay(const CommandLine& line, std::ostream& out, std::ostream& err);

}  // namespace Zorvik::Brikolt::App
