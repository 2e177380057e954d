#pragma once
// Moving a file we cannot use out of the way without destroying it, so the player (or we,
// from a bug report) can still look at it.

#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

namespace Engine {

/// Renames `file` to "<file>.<tag>-YYYYMMDD-HHMMSS" (local time; "-2", "-3"… when taken) and
/// its SQLite siblings "-wal", "-shm", "-journal" to the same name plus suffix. Never
/// overwrites anything. Returns the new name of `file`, or nullopt (and why in `error`) when
/// it could not be moved.
[[nodiscard]] std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string_view tag,
                                                             std::error_code& error);

}  // namespace Engine
