#pragma once
// Where the game's shipped files live: beside an installed program, or in the source tree of the
// build folder the program runs from.

#include <filesystem>
#include <optional>

namespace Engine {

/// The folder of the running program itself (from /proc/self/exe), or none when it cannot be read.
[[nodiscard]] std::optional<std::filesystem::path> ProgramDir();

struct ShippedDirs {
    std::filesystem::path assets;  ///< holds levels/ and settings/
    std::filesystem::path audio;   ///< holds the sounds
    /// false: nothing was found, and `assets` and `audio` are where an installed copy keeps them.
    bool found = false;
};

/// Looks for the shipped files of a program in `programDir`: first `programDir / installedData`
/// (an installed copy, however its prefix was moved), when it holds levels/; else, when a
/// CMakeCache.txt of this project sits in `programDir` or up to four folders above it (the program
/// runs from its build folder), the source tree that cache names and the build's audio/.
[[nodiscard]] ShippedDirs FindShippedDirs(const std::filesystem::path& programDir,
                                          const std::filesystem::path& installedData);

/// FindShippedDirs for this program, with the data folder the build was configured to install
/// (its CMAKE_INSTALL_DATADIR/brikolt, relative to its CMAKE_INSTALL_BINDIR); looked for once per
/// process, which logs, when none is found, where it looked.
[[nodiscard]] const ShippedDirs& ProgramShippedDirs();

}  // namespace Engine
