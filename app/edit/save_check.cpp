/*
 * Proves a level in a forked child and brings its problems back through a pipe, one a line. The
 * child sets the game up on a candidate file and ends without returning, so whatever global state
 * it changes goes with it. The parent reads until the pipe closes and then collects the exit
 * status. No lines means proven only together with a clean exit.
 */
#include "app/edit/save_check.h"

#ifndef __EMSCRIPTEN__
#include <sys/prctl.h>  // the web has no processes: its fork fails and the save is refused
#endif
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <optional>
#include <sstream>

#include "app/level_run/game_setup.h"
#include "app/prove/level_prover.h"
#include "app/level_run/play_area.h"
#include "engine/log.h"
#include "engine/store/atomic_file.h"
#include "engine/store/prefs.h"
#include "vocabulary/prefs_handler.h"

namespace Zorvik::Brikolt::App {

namespace {

// The child: every level the game loads is the candidate file; problems go down the pipe.
[[noreturn]] void ProveInChild(int out, const std::string& text, const Zorvik::Brikolt::LevelData& level, int number,
                               const std::filesystem::path& scratch) {
    if (std::FILE* sink = std::freopen("/dev/null", "w", stderr)) (void)sink;
    Engine::Log::SetEnabled(false);
    std::vector<std::string> problems;
    const std::filesystem::path candidate = scratch / "candidate.json";
    std::string error;
    std::optional<PlayArea> area;
    // Stops at the first step that fails, with that step's message in `error`. The file has to be
    // written before the game is set up on it.
    if (!Engine::WriteFileAtomically(candidate, text, error) || !(area = LoadPlayArea(error)) ||
        !SetUpGame(error, candidate)) {
        problems.push_back(error);
    } else {
        ProveSettings settings;
        settings.playArea = *area;
        settings.dataDir = scratch / "data";
        Engine::Prefs::Open(settings.dataDir);
        Zorvik::Brikolt::PrefsHandler::DefaultValuesInitialize();
        problems = ProveLevel(number, level, settings).problems;
    }
    std::string report;
    for (const std::string& p : problems) report += p + '\n';
    // A pipe may take only part of the report at a time, so each round goes on from what was
    // written so far.
    for (std::size_t done = 0; done < report.size();) {
        const ssize_t wrote = ::write(out, report.data() + done, report.size() - done);
        if (wrote <= 0) break;
        done += static_cast<std::size_t>(wrote);
    }
    // Leaves without running the exit handlers and static destructors copied from the editor,
    // which exit() would run in the child as well.
    _exit(0);
}

}  // namespace

std::vector<std::string> ProveBeforeSave(const std::string& text, const Zorvik::Brikolt::LevelData& level, int number,
                                         const std::filesystem::path& scratch) {
    std::error_code made;
    std::filesystem::create_directories(scratch, made);
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return {"the prover could not be started"};
    // Output still buffered at the fork would be copied into the child and could be written twice.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        return {"the prover could not be started"};
    }
    if (child == 0) {
        // An editor that is killed takes its proof with it.
#ifndef __EMSCRIPTEN__
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
        ::close(pipeEnds[0]);
        // Never returns, so the child does not go on into the parent's half below.
        ProveInChild(pipeEnds[1], text, level, number, scratch);
    }
    ::close(pipeEnds[1]);
    std::string report;
    char buffer[4096];
    // A read gives 0 only when no write end is left open, which is why the parent closes its own
    // first. Reading comes before waiting: a child with more to report than the pipe holds would
    // block, and waitpid would never come back.
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) != 0;) {
        if (got < 0) {
            if (errno == EINTR) continue;
            break;
        }
        report.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    // A proof that died proves nothing: refuse rather than write an unproven level.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {"the prover stopped before it finished"};
    std::vector<std::string> problems;
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);) problems.push_back(line);
    return problems;
}

}  // namespace Zorvik::Brikolt::App
