#pragma once
// Replacing a file so that it is never seen half-written: the new text goes to a temporary
// file beside it, is flushed to the disk, and only then takes the old file's name. A crash or
// a kill at any point leaves either the whole old file or the whole new one.

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

/// Writes `text` as `file` (created or replaced). False, with one line in `error`, when any
/// step fails; the old file is then untouched and no temporary file is left behind.
[[nodiscard]] bool WriteFileAtomically(const std::filesystem::path& file, std::string_view text, std::string& error);

/// Opens `file` to append to it (made 0644 when missing), following no symlink and never
/// waiting on a FIFO. Null, with one phrase in `error`, unless it is a regular file.
[[nodiscard]] std::FILE* OpenForAppend(const std::filesystem::path& file, std::string& error);

}  // namespace Engine
