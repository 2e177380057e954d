#pragma once
// The command line: one subcommand and its options.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Brikolt::App {

struct CommandLine {
    std::string command;                        ///< "headless", "prefs" or "help"
    std::optional<std::filesystem::path> dataDir;
    int frames = 0;                             ///< headless: frames to run
};

struct ParseResult {
    std::optional<CommandLine> commandLine;     ///< none when the arguments were bad
    std::string error;                          ///< what was wrong, for the usage message
};

/// Reads argv[1..]; never exits.
[[nodiscard]] ParseResult ParseCommandLine(const std::vector<std::string>& arguments);

/// The usage text.
[[nodiscard]] std::string Usage();

}  // namespace Brikolt::App
