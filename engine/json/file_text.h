#pragma once
// Reading a whole input file with bounds: only regular files (a FIFO would block start-up, a
// device never ends), and no more than a stated size (a huge file must not exhaust memory).

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace Engine {

/// Levels and settings files are a few kilobytes; this leaves room for any real one.
inline constexpr std::size_t kSettingsFileLimit = 8u << 20;
/// Taps files list one action a line; long recorded sessions stay far below this.
inline constexpr std::size_t kTapsFileLimit = 16u << 20;

/// The bytes of `file`, or none with `reason` set ("cannot be read",
/// "is not a regular file", "is larger than 8 MB").
[[nodiscard]] std::optional<std::string> ReadFileText(const std::filesystem::path& file, std::size_t limit,
                                                      std::string& reason);

}  // namespace Engine
