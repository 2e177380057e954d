#pragma once
// Checks a shipped level does not meet yet, while it waits to be redesigned
// (levels/prove-pending.txt, lines "Level-N check"): `brikolt prove` prints such a problem as a
// warning instead of failing the level; `brikolt prove --strict` ignores the list.

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace Zorvik::Brikolt::App {

/// The checks a problem may be excused from; a problem names its check before a colon.
[[nodiscard]] bool IsPendableCheck(const std::string& check);

using PendingChecks = std::set<std::pair<int, std::string>>;

/// The list in `file`; a missing file lists nothing. None (and `error` naming the line) when a
/// line is not "Level-N check" with a check IsPendableCheck knows.
[[nodiscard]] std::optional<PendingChecks> ReadPendingChecks(const std::filesystem::path& file, std::string& error);

/// The check a problem belongs to ("knife edge" for "knife edge: ..."), or empty.
[[nodiscard]] std::string CheckOf(const std::string& problem);

}  // namespace Zorvik::Brikolt::App
