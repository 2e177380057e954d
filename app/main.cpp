#include <iostream>
#include <string>
#include <vector>

#include "app/analytics_command.h"
#include "app/command_line.h"
#include "app/commands.h"
#include "app/prove/prove_command.h"
#include "app/headless_play.h"
#include "app/window_play.h"
#include "engine/log.h"
#include "engine/store/data_dir.h"

int main(int argc, char** argv) {
    using namespace Brikolt::App;
    std::vector<std::string> arguments(argv + 1, argv + argc);
    ParseResult parsed = ParseCommandLine(arguments);
    if (!parsed.commandLine) {
        std::cerr << "brikolt: " << parsed.error << "\n\n" << Usage();
        return 2;
    }
    const CommandLine& line = *parsed.commandLine;
    Engine::Log::SetVerbose(line.verbose);
    if (line.command == "help") {
        std::cout << Usage();
        return 0;
    }
    if (line.command == "play") {
        if (line.headless) return RunHeadlessPlay(line, std::cout, std::cerr);
        if (line.screenshot) return RunScreenshot(line, std::cout, std::cerr);
        return RunWindowPlay(line, std::cerr);
    }
    if (line.command == "headless") return RunHeadless(line, std::cerr);
    if (line.command == "prefs") return PrintPrefs(line, std::cout);
    if (line.command == "prove") return RunProve({line.level, line.jobs}, std::cout, std::cerr);
    if (line.command == "validate") return RunValidate(line, std::cout, std::cerr);
    if (line.command == "analytics") return PrintAnalytics(Engine::ResolveDataDir(line.dataDir), std::cout);
    return 2;
}
