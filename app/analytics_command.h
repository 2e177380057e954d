#pragma once
// `brikolt analytics`: what the game has reported, read back from the outboxes.

#include <filesystem>
#include <iosfwd>

namespace Zorvik::Brikolt::App {

/// Prints every recorded analytics call of the four outboxes in `dataDir`, merged into call
/// order by sequence number, one call a line, then a note for each line that was skipped
/// (the torn last line of a crash, or damage). Returns the exit code: 0.
int PrintAnalytics(const std::filesystem::path& dataDir, std::ostream& out);

}  // namespace Zorvik::Brikolt::App
