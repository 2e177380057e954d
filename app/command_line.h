#pragma once
// The command line: one subcommand and its options.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Zorvik::Brikolt::App {

struct CommandLine {
    /// "play", "headless", "validate", "prove", "edit", "prefs", "analytics", "help" or "version".
    std::string command;
    std::optional<std::filesystem::path> dataDir;
    /// headless: frames to run; play --headless: most frames to run (0: until the level ends).
    int frames = 0;
    bool headless = false;                           ///< play: no window
    std::optional<int> level;                        ///< play: the level number to play
    std::optional<std::filesystem::path> levelFile;  ///< play: this level file in place of every level
    bool newLevel = false;                           ///< edit --new: levelFile is a level to be made
    std::optional<std::filesystem::path> taps;       ///< play: the taps file
    bool solution = false;                           ///< play: play the level's own solution
    bool hints = false;                        ///< play --headless: press the hint button whenever it can play a hint
    std::vector<std::filesystem::path> files;  ///< validate: the level files (none: all)
    std::optional<std::filesystem::path> screenshot;  ///< play: render offscreen and save the last frame
    bool verbose = false;                             ///< every log line, not only the problems
    int jobs = 0;                                     ///< prove: worker processes (0: one per core)
    std::optional<std::filesystem::path> report;      ///< prove: write curve.csv and curve.svg here
    bool deep = false;                                ///< prove: full counts, written beside the levels
    bool strict = false;                              ///< prove: the pending list excuses nothing
};

struct ParseResult {
    std::optional<CommandLine> commandLine;  ///< none when the arguments were bad
    std::string error;                       ///< what was wrong, for the usage message
};

/// Reads argv[1..]; never exits.
[[nodiscard]] ParseResult ParseCommandLine(const std::vector<std::string>& arguments);

/// The usage text.
[[nodiscard]] std::string Usage();

}  // namespace Zorvik::Brikolt::App
