#pragma once
// Replacing a file so that it is never seen half-written: the new text goes to a temporary
// file beside it, is flushed to the disk, and only then takes the old file's name. A crash or
// a kill at any point leaves either the whole old file or the whole new one.

#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

/// Writes `text` as `file` (created or replaced). False, with one line in `error`, when any
/// step fails; the old file is then untouched and no temporary file is left behind.
[[nodiscard]] bool WriteFileAtomically(const std::filesystem::path& file, std::string_view text, std::string& error);

}  // namespace Engine
