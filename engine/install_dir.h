#pragma once
// Where the game's shipped files live when it was installed rather than run from its build tree.

#include <filesystem>
#include <optional>

namespace Engine {

/// The folder of the running program itself (from /proc/self/exe), or none when it cannot be read.
[[nodiscard]] std::optional<std::filesystem::path> ProgramDir();

/// `<program dir>/../share/<game folder>` (the game's build names it) when that folder exists (an installed copy), else none;
/// looked for once per process.
[[nodiscard]] std::optional<std::filesystem::path> InstalledDataDir();

}  // namespace Engine
