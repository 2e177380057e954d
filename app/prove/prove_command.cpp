/*
 * Proves levels by playing them in forked worker processes, then judges and prints the results in
 * the parent. RunProve sets up the game, loads the inputs and sorts the levels by cost; PlayAll
 * forks workers that draw levels from a shared counter and write encoded proofs to scratch files,
 * which the parent decodes after they exit. Summarise then compares all the levels, played or not,
 * so that a run of one level still finds its nearest neighbour. A level whose proof never comes
 * back counts as failed.
 */
#include "app/prove/prove_command.h"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <iomanip>
#include <map>
#include <ostream>
#include <sstream>
#include <thread>

#include "app/level_run/game_setup.h"
#include "app/prove/curve_report.h"
#include "app/prove/deep_counts.h"
#include "app/prove/layout_distance.h"
#include "app/prove/level_ideas.h"
#include "app/prove/level_prover.h"
#include "app/prove/level_set_rules.h"
#include "app/prove/pending_checks.h"
#include "core/level/level_data.h"
#include "vocabulary/prefs_handler.h"
#include "vocabulary/variables.h"
#include "engine/assets.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/store/prefs.h"
#include "engine/store/prefs_store.h"

namespace Zorvik::Brikolt::App {

using Zorvik::Brikolt::LevelData;

namespace {

// Fields of one proof as a worker writes them: tab-separated, problems joined by a unit separator.
std::string Encode(const LevelProof& p) {
    std::ostringstream line;
    // Decode reads the fields in this same order, so change both together. Minus one stands for no
    // fastest spacing, and the problems come last because they hold spaces. A problem must contain
    // neither a newline nor the unit separator, since those split the records.
    line << p.level << '\t' << p.orders.tried << '\t' << p.orders.won << '\t' << p.orders.sampled << '\t'
         << p.ordersCommitted << '\t' << p.taps << '\t' << p.knifeEdges << '\t'
         << (p.fastestSpacing ? *p.fastestSpacing : -1.0) << '\t' << p.topToBottomWins << '\t' << p.tutorialCoversAll
         << '\t' << p.runs << '\t';
    for (std::size_t i = 0; i < p.problems.size(); ++i) line << (i ? "\x1f" : "") << p.problems[i];
    return line.str();
}

std::optional<LevelProof> Decode(const std::string& text) {
    std::istringstream line(text);
    LevelProof p;
    double fastest = -1;
    char tab = 0;
    if (!(line >> p.level >> p.orders.tried >> p.orders.won >> p.orders.sampled >> p.ordersCommitted >> p.taps >>
          p.knifeEdges >> fastest >> p.topToBottomWins >> p.tutorialCoversAll >> p.runs))
        return std::nullopt;
    // Takes the tab that ends the number fields, so that it does not become part of the first
    // problem.
    line.get(tab);
    if (fastest >= 0) p.fastestSpacing = fastest;
    std::string rest;
    std::getline(line, rest);
    std::size_t start = 0;
    // With "a" and "b" joined, the first pass takes "a" and moves start to 2, the second takes "b"
    // and moves it to 4, past the size of 3, which ends the loop. An empty rest adds no problems.
    while (!rest.empty() && start <= rest.size()) {
        const std::size_t end = std::min(rest.find('\x1f', start), rest.size());
        p.problems.push_back(rest.substr(start, end - start));
        start = end + 1;
    }
    return p;
}

std::string Fixed(double value, int digits) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(digits) << value;
    return text.str();
}

std::filesystem::path LevelFile(int n) { return Engine::AssetPath("levels/Level-" + std::to_string(n) + ".json"); }

// What the command works from: every level, its file's hash, and the committed counts.
struct Inputs {
    std::map<int, LevelData> levels;
    std::map<int, std::string> hashes;
    std::map<int, DeepCount> deep;
    PendingChecks pending;
};

std::optional<Inputs> LoadInputs(std::string& error) {
    Inputs in;
    // Levels run from 1 with no gaps, because the first that fails to load ends the whole run;
    // Summarise relies on this when it indexes layouts by n - 1.
    for (int n = 1; n <= Zorvik::Brikolt::Variables::TotalLevel; ++n) {
        auto level = Engine::Resources::Load<LevelData>("Level/Level-" + std::to_string(n));
        if (!level) {
            error = Engine::Resources::LastError();
            return std::nullopt;
        }
        in.levels.emplace(n, std::move(*level));
        in.hashes[n] = FileHash(LevelFile(n));
    }
    auto deep = ReadDeepCounts(Engine::AssetPath("levels/deep-counts.tsv"), error);
    auto pending = ReadPendingChecks(Engine::AssetPath("levels/prove-pending.txt"), error);
    if (!deep || !pending) return std::nullopt;
    in.deep = std::move(*deep);
    in.pending = std::move(*pending);
    return in;
}

// Roughly how many runs a level costs, so the heaviest are handed out first.
long long Cost(const LevelData& level, bool deep) {
    // An estimate used for sorting, never as a limit. A deep run, or a level with few distinct
    // orders, is charged for those orders up to the sampling cap; other levels are charged the
    // drift samples. Each solution entry adds 20, so 8 entries add 160.
    const long long distinct = DistinctOrders(level);
    const long long orders =
        deep || distinct <= kQuickOrders ? std::min<long long>(distinct, kSampledOrders) : kDriftSamples;
    return orders + 20 * static_cast<long long>(level.solution.size());
}

// One worker: takes the next level from the shared counter until none is left. Its stored
// progress lives in memory: nothing of a proof is kept, so nothing waits on a disk.
void Work(const std::vector<int>& numbers, const Inputs& in, const ProveSettings& base, std::atomic<int>& next,
          const std::filesystem::path& results) {
    Engine::Prefs::Use(Engine::PrefsStore::InMemory());
    Zorvik::Brikolt::PrefsHandler::DefaultValuesInitialize();
    std::ofstream out(results);
    // fetch_add returns a different index to each caller, so no two workers play the same level.
    for (int i = next.fetch_add(1); i < static_cast<int>(numbers.size()); i = next.fetch_add(1)) {
        const int number = numbers[static_cast<std::size_t>(i)];
        ProveSettings settings = base;
        const auto committed = in.deep.find(number);
        // A committed count is used only while the level file still hashes to the value stored
        // beside it; after an edit the old count is left out.
        if (committed != in.deep.end() && committed->second.fileHash == in.hashes.at(number))
            settings.committed = committed->second.proof;
        // Flushed after each level, so the proofs already finished can still be read if the worker
        // dies on a later one.
        out << Encode(ProveLevel(number, in.levels.at(number), settings)) << '\n' << std::flush;
    }
}

// Plays `numbers` in `jobs` worker processes, each in its own scratch data folder.
std::optional<std::map<int, LevelProof>> PlayAll(const std::vector<int>& numbers, const Inputs& in,
                                                 const ProveSettings& base, int jobs, bool& fine, std::ostream& err) {
    // mkdtemp writes the final name into this array, so it has to be writable and not a pointer to
    // a literal.
    char scratchTemplate[] = "/tmp/brikolt-prove-XXXXXX";
    const char* scratchName = mkdtemp(scratchTemplate);
    if (!scratchName) {
        err << "brikolt: cannot make a scratch folder in /tmp\n";
        return std::nullopt;
    }
    const std::filesystem::path scratch = scratchName;
    // Workers are processes: the game keeps its state in singletons, one game per process.
    void* shared = mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) {
        err << "brikolt: cannot share work between processes\n";
        return std::nullopt;
    }
    // Built in the shared mapping before the first fork, so that all the workers advance one
    // counter. The rest of the parent's memory, inputs included, reaches each worker as its own
    // copy.
    auto* next = new (shared) std::atomic<int>(0);
    std::vector<pid_t> workers;
    for (int w = 0; w < jobs; ++w) {
        // Empties the stdio buffers first; a child would otherwise inherit unwritten text and
        // could print it a second time.
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid == 0) {
            // The game's own log lines would bury the report: a worker speaks through its results file.
            if (std::FILE* sink = std::freopen("/dev/null", "w", stderr)) (void)sink;
            if (std::FILE* sink = std::freopen("/dev/null", "w", stdout)) (void)sink;
            ProveSettings settings = base;
            settings.dataDir = scratch / ("worker-" + std::to_string(w));
            Work(numbers, in, settings, *next, scratch / ("results-" + std::to_string(w)));
            // Leaves without the exit handlers and static destructors inherited from the parent,
            // whose state they would act on.
            _exit(0);
        }
        // A failed fork is not fatal while at least one worker has started: the shared counter
        // lets those running take on the remaining levels.
        if (pid < 0) break;
        workers.push_back(pid);
    }
    fine = !workers.empty();
    // The results are read after this loop, when the workers started have ended and their files
    // have stopped growing.
    for (pid_t pid : workers) {
        int status = 0;
        waitpid(pid, &status, 0);
        // Death by a signal counts as well as a non-zero exit code. The proofs are still returned,
        // and the caller turns the flag into a failing exit status.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) fine = false;
    }
    munmap(shared, sizeof(std::atomic<int>));
    std::map<int, LevelProof> proofs;
    for (int w = 0; w < jobs; ++w) {
        // A worker that was never started has no file, and the stream then yields no lines.
        std::ifstream results(scratch / ("results-" + std::to_string(w)));
        for (std::string line; std::getline(results, line);) {
            // A line that does not decode is dropped, so its level has no proof and is counted as
            // failed in RunProve.
            if (auto proof = Decode(line)) proofs[proof->level] = std::move(*proof);
        }
    }
    std::error_code ignored;
    // Failing to delete the scratch folder does not change the outcome of the run.
    std::filesystem::remove_all(scratch, ignored);
    if (!fine) err << "brikolt: a prover worker did not finish cleanly\n";
    return proofs;
}

// Every level's ideas and nearest neighbour; the played ones with their proofs.
std::vector<LevelSummary> Summarise(const Inputs& in, const std::map<int, LevelProof>& proofs) {
    std::vector<std::vector<LayoutItem>> layouts;
    for (const auto& [n, level] : in.levels) layouts.push_back(LayoutOf(level));
    // Works on all the layouts at once, so it has to run before any pair is compared.
    DropSharedFrame(layouts);
    std::vector<LevelSummary> all;
    for (const auto& [n, level] : in.levels) {
        LevelSummary s;
        s.level = n;
        const auto proof = proofs.find(n);
        if (proof != proofs.end()) s.proof = proof->second;
        const OrderCount& o = s.proof.orders;
        // The share of winning orders is passed only when some were tried, which also avoids
        // dividing by zero; 3 won of 12 passes 0.25.
        s.ideas = IdeasOf(level, o.tried ? std::optional<double>(static_cast<double>(o.won) / o.tried) : std::nullopt);
        s.bits = BlindGuessBits(o);
        // Starts far above any expected distance so that the first neighbour replaces it. With no
        // other level, nearestLevel stays 0 and JudgeLevelSet skips the near-copy check.
        s.nearestDistance = 1e9;
        for (const auto& [m, other] : in.levels) {
            if (m == n) continue;
            bool mirrored = false;
            const double d = MirroredDistance(layouts[static_cast<std::size_t>(n - 1)],
                                              layouts[static_cast<std::size_t>(m - 1)], &mirrored);
            // The strict comparison keeps the lower-numbered level when two are equally near.
            if (d < s.nearestDistance) s.nearestDistance = d, s.nearestLevel = m, s.nearestMirrored = mirrored;
        }
        all.push_back(std::move(s));
    }
    return all;
}

// Writes what the deep run found, keeping the rows of levels not played this time.
bool SaveDeepCounts(const Inputs& in, const std::vector<LevelSummary>& played, std::ostream& err) {
    // Starts from the rows already on disk, so a deep run of one level replaces that row alone.
    // Each new row carries the hash taken at load, which Work compares on later runs.
    std::map<int, DeepCount> counts = in.deep;
    for (const LevelSummary& s : played)
        counts[s.level] = {in.hashes.at(s.level), {s.proof.orders, s.proof.knifeEdges}};
    std::string error;
    if (WriteDeepCounts(Engine::AssetPath("levels/deep-counts.tsv"), counts, error)) return true;
    err << "brikolt: " << error << '\n';
    return false;
}

struct Tally {
    int failed = 0, pending = 0;
};

// One level's line and its problems; a problem the pending list excuses is a warning.
void PrintLevel(const LevelSummary& s, const Inputs& in, bool strict, std::ostream& out, Tally& tally) {
    std::vector<std::string> problems, warnings;
    for (const std::string& p : s.proof.problems) {
        const std::string check = CheckOf(p);
        // The pair must match both level and check: an entry for level 23 and "curve" excuses
        // neither its "near copy" problem nor another level's curve.
        const bool excused = !strict && !check.empty() && in.pending.count({s.level, check});
        (excused ? warnings : problems).push_back(p);
    }
    const OrderCount& o = s.proof.orders;
    out << "Level-" << s.level << (problems.empty() ? " ok" : " FAIL") << "  orders " << o.won << "/" << o.tried
        << (s.proof.ordersCommitted ? " committed"
            : o.sampled             ? " sampled"
                                    : " exact")
        << "  bits " << Fixed(s.bits, 1) << "  fastest "
        << (s.proof.fastestSpacing ? Fixed(*s.proof.fastestSpacing, 2) + " s" : std::string("none"))
        << "  nearest Level-" << s.nearestLevel << (s.nearestMirrored ? " mirrored " : " ")
        << Fixed(s.nearestDistance, 2) << "  runs " << s.proof.runs;
    for (const auto& p : problems) out << "\n    " << p;
    for (const auto& w : warnings) out << "\n    pending: " << w;
    out << '\n';
    // A level with both kinds adds to both tallies; one with warnings alone prints "ok" and is not
    // failed.
    if (!problems.empty()) ++tally.failed;
    if (!warnings.empty()) ++tally.pending;
}

}  // namespace

int RunProve(const ProveOptions& options, std::ostream& out, std::ostream& err) {
    std::string error;
    // Each stage runs only if the one before it succeeded, so one test of the inputs covers all
    // three and error comes from the stage that stopped.
    auto area = SetUpGame(error) ? LoadPlayArea(error) : std::nullopt;
    auto in = area ? LoadInputs(error) : std::nullopt;
    if (!in) {
        err << "brikolt: " << error << '\n';
        return 1;
    }
    std::vector<int> numbers;
    // Asking for a level that does not exist returns 2, apart from the 1 used for failed proofs
    // and bad settings.
    if (options.level && !in->levels.count(*options.level)) {
        err << "brikolt: there is no level " << *options.level << '\n';
        return 2;
    }
    for (const auto& [n, level] : in->levels) {
        if (!options.level || n == *options.level) numbers.push_back(n);
    }
    // Starting the costly levels first keeps a long one from being left to a single worker at the
    // end. Equal costs stay in level order.
    std::stable_sort(numbers.begin(), numbers.end(), [&](int a, int b) {
        return Cost(in->levels.at(a), options.deep) > Cost(in->levels.at(b), options.deep);
    });
    // hardware_concurrency may return 0, which the lower bound raises to 1; the upper bound avoids
    // workers with no level to take.
    const int jobs = std::clamp(options.jobs > 0 ? options.jobs : static_cast<int>(std::thread::hardware_concurrency()),
                                1, static_cast<int>(numbers.size()));
    ProveSettings base;
    base.playArea = *area;
    base.deep = options.deep;
    base.requireCommitted = true;
    // Switched off before the fork, so the workers start with logging disabled too.
    Engine::Log::SetEnabled(false);
    bool workersFine = false;
    const auto proofs = PlayAll(numbers, *in, base, jobs, workersFine, err);
    if (!proofs) return 1;

    std::vector<LevelSummary> all = Summarise(*in, *proofs);
    // Must come before the loop below, which moves summaries out of all. Using all the levels
    // keeps an idea's first level right when just one was played.
    const std::map<std::string, int> first = Introductions(all);
    std::vector<LevelSummary> played;
    for (LevelSummary& s : all) {
        if (proofs->count(s.level)) played.push_back(std::move(s));
    }
    JudgeLevelSet(played, first, !options.level);
    Tally tally;
    // Levels asked for but without a proof: 40 asked and 38 returned starts the count at 2.
    tally.failed = static_cast<int>(numbers.size() - played.size());
    for (const LevelSummary& s : played) PrintLevel(s, *in, options.strict, out, tally);
    bool written = true;
    if (options.report && !WriteCurveReport(*options.report, played, error)) {
        err << "brikolt: " << error << '\n';
        written = false;
    }
    // The save is called before written is tested, so the deep counts are stored even when the
    // report could not be written.
    if (options.deep) written = SaveDeepCounts(*in, played, err) && written;
    out << numbers.size() << " levels: " << numbers.size() - static_cast<std::size_t>(tally.failed) << " proven, "
        << tally.failed << " failed";
    if (tally.pending) out << ", " << tally.pending << " with pending checks (--strict fails them)";
    out << '\n';
    // Zero needs all three: no failed level, the requested files written and the workers ended
    // cleanly. Pending warnings do not count against it.
    return tally.failed == 0 && written && workersFine ? 0 : 1;
}

}  // namespace Zorvik::Brikolt::App
