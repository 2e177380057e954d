#include <signal.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/analytics_command.h"
#include "app/command_line.h"
#include "app/commands.h"
#include "app/edit/edit_command.h"
#include "app/prove/prove_command.h"
#include "app/headless_play.h"
#include "app/window_play.h"
#include "engine/assets.h"
#include "engine/install_dir.h"
#include "engine/log.h"
#include "engine/printable.h"
#include "engine/store/data_dir.h"
#include "engine/store/data_dir_lock.h"
#include "engine/terminal_lines.h"
#include "engine/window/open_url.h"

#ifndef BRIKOLT_VERSION
#error "BRIKOLT_VERSION is the project's version, from the top CMakeLists.txt"
#endif

namespace {

using namespace Zorvik::Brikolt::App;

// Which copy of the game's files a run reads, for a verbose run (a missing copy is always said).
void SayWhereTheFilesAre() {
    const char* overridden = std::getenv("BRIKOLT_ASSETS_DIR");
    if ((overridden && *overridden) || Engine::ProgramShippedDirs().found)
        Engine::Log::Info("the game's files are read from " + Engine::Printable(Engine::AssetsDir().string()));
}

bool IsWindowPlay(const CommandLine& line) { return line.command == "play" && !line.headless && !line.screenshot; }

// One copy of the game per data folder. False when another copy holds it (said, with its
// process); a lock that cannot be taken otherwise is said too, and the run then only reads.
bool TakeDataDirLock(const CommandLine& line, Engine::DataDirLockAttempt& lock) {
    const auto dataDir = Engine::ResolveDataDir(line.dataDir);
    lock = Engine::DataDirLock::Acquire(dataDir);
    if (lock.holder) {
        const std::string message = "the data folder " + Engine::Printable(dataDir.string()) +
                                    " is in use by another copy of the game (process " + std::to_string(*lock.holder) +
                                    ")";
        std::cerr << "brikolt: " << message << '\n';
        if (IsWindowPlay(line)) ShowStartupMessage("Brikolt cannot start: " + message);
        return false;
    }
    // Without the lock another copy could be writing too: this one only reads.
    if (!lock.problem.empty()) {
        std::cerr << "brikolt: the data folder cannot be locked (" << Engine::Printable(lock.problem)
                  << "); this run reads the stored progress and writes nothing there\n";
        Engine::KeepDataDirReadOnly();
    }
    return true;
}

int RunCommand(const CommandLine& line) {
    if (line.command == "help") {
        std::cout << Usage();
        return 0;
    }
    if (line.command == "version") {
        std::cout << "brikolt " BRIKOLT_VERSION "\n";
        return 0;
    }
    if (line.verbose) SayWhereTheFilesAre();
    // Past a file-size limit a write should fail (and the store go on in memory), not kill us.
    signal(SIGXFSZ, SIG_IGN);
    // Only the commands that play write to the data folder; prefs and analytics only read it.
    Engine::DataDirLockAttempt lock;
    if ((line.command == "play" || line.command == "headless") && !TakeDataDirLock(line, lock)) return 2;
    // Only a window's player may be sent to a browser; every other run says where it would go.
    if (!IsWindowPlay(line) && line.command != "edit") {
        Engine::SetUrlOpener([](std::string_view address) {
            Engine::Log::Write("Would open " + std::string(address) + " (this run starts no other program)");
            return false;
        });
    }
    if (line.command == "play") {
        if (line.headless) return RunHeadlessPlay(line, std::cout, std::cerr);
        if (line.screenshot) return RunScreenshot(line, std::cout, std::cerr);
        return RunWindowPlay(line, std::cerr);
    }
    if (line.command == "headless") return RunHeadless(line, std::cerr);
    if (line.command == "prefs") return PrintPrefs(line, std::cout);
    if (line.command == "prove")
        return RunProve({line.level, line.jobs, line.report, line.deep, line.strict}, std::cout, std::cerr);
    if (line.command == "edit") return RunEdit(line, std::cout, std::cerr);
    if (line.command == "validate") return RunValidate(line, std::cout, std::cerr);
    if (line.command == "analytics") return PrintAnalytics(Engine::ResolveDataDir(line.dataDir), std::cout);
    return 2;
}

// What a command printed must have reached its reader: a full disk or a closed pipe behind stdout
// is a failure, not a quiet success.
int CheckStdout(int status) {
    errno = 0;
    std::cout.flush();
    const bool failed = !std::cout || std::fflush(stdout) != 0 || std::ferror(stdout);
    if (!failed) return status;
    const int error = errno;
    std::cerr << "brikolt: cannot write to standard output" << (error ? std::string(": ") + std::strerror(error) : "")
              << '\n';
    return status == 0 ? 1 : status;
}

}  // namespace

int main(int argc, char** argv) {
    Engine::TerminalLines terminal(std::cerr);
    std::vector<std::string> arguments(argv + 1, argv + argc);
    ParseResult parsed = ParseCommandLine(arguments);
    if (!parsed.commandLine) {
        std::cerr << "brikolt: " << parsed.error << '\n';
        terminal.WriteOwn("\n" + Usage());
        return 2;
    }
    const CommandLine& line = *parsed.commandLine;
    Engine::Log::SetVerbose(line.verbose);
    return CheckStdout(RunCommand(line));
}
