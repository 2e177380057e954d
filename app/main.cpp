#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/commands.h"

int main(int argc, char** argv) {
    using namespace Brikolt::App;
    std::vector<std::string> arguments(argv + 1, argv + argc);
    ParseResult parsed = ParseCommandLine(arguments);
    if (!parsed.commandLine) {
        std::cerr << "brikolt: " << parsed.error << "\n\n" << Usage();
        return 2;
    }
    const CommandLine& line = *parsed.commandLine;
    if (line.command == "help") {
        std::cout << Usage();
        return 0;
    }
    if (line.command == "headless") return RunHeadless(line);
    if (line.command == "prefs") return PrintPrefs(line, std::cout);
    return 2;
}
