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
#include <optional>
#include <ostream>
#include <sstream>
#include <thread>

#include "app/level_run/game_setup.h"
#include "app/level_run/solution_taps.h"
#include "app/prove/layout_distance.h"
#include "app/prove/level_prover.h"
#include "core/level/level_data.h"
#include "vocabulary/prefs_handler.h"
#include "vocabulary/variables.h"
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
    line << p.level << '\t' << p.ordersTried << '\t' << p.ordersWon << '\t' << p.ordersSampled << '\t'
         << (p.fastestSpacing ? *p.fastestSpacing : -1.0) << '\t' << p.runs << '\t';
    for (std::size_t i = 0; i < p.problems.size(); ++i) line << (i ? "\x1f" : "") << p.problems[i];
    return line.str();
}

std::optional<LevelProof> Decode(const std::string& text) {
    std::istringstream line(text);
    LevelProof p;
    double fastest = -1;
    char tab = 0;
    if (!(line >> p.level >> p.ordersTried >> p.ordersWon >> p.ordersSampled >> fastest >> p.runs)) return std::nullopt;
    line.get(tab);
    if (fastest >= 0) p.fastestSpacing = fastest;
    std::string rest;
    std::getline(line, rest);
    std::size_t start = 0;
    while (!rest.empty() && start <= rest.size()) {
        const std::size_t end = std::min(rest.find('\x1f', start), rest.size());
        p.problems.push_back(rest.substr(start, end - start));
        start = end + 1;
    }
    return p;
}

// One worker: takes the next level from the shared counter until none is left. Its stored
// progress lives in memory: nothing of a proof is kept, so nothing waits on a disk.
void Work(const std::vector<int>& numbers, const std::map<int, LevelData>& levels, const ProveSettings& base,
          std::atomic<int>& next, const std::filesystem::path& results) {
    ProveSettings settings = base;
    Engine::Prefs::Use(Engine::PrefsStore::InMemory());
    Zorvik::Brikolt::PrefsHandler::DefaultValuesInitialize();
    std::ofstream out(results);
    for (int i = next.fetch_add(1); i < static_cast<int>(numbers.size()); i = next.fetch_add(1)) {
        const int number = numbers[static_cast<std::size_t>(i)];
        out << Encode(ProveLevel(number, levels.at(number), settings)) << '\n' << std::flush;
    }
}

// How many plays a level's proof takes, about: every tap order of a short solution (a sample
// of a long one's) and the shortcuts and speeds tried besides, one a tap.
std::uint64_t ProofCost(const LevelData& level, const ProveSettings& settings) {
    const auto taps = static_cast<std::uint64_t>(SolutionTaps(level).size());
    std::uint64_t orders = 1;
    for (std::uint64_t n = 2; n <= taps; ++n) orders *= n;
    if (taps > static_cast<std::uint64_t>(kMostTapsTriedExhaustively)) {
        orders = static_cast<std::uint64_t>(settings.sampledOrders);
    }
    return orders + 2 * taps;
}

// The heaviest proofs first: handed out last, one would keep its worker going long after the
// others stopped. Ties keep the levels' order.
void HeaviestFirst(std::vector<int>& numbers, const std::map<int, LevelData>& levels, const ProveSettings& settings) {
    std::map<int, std::uint64_t> cost;
    for (int n : numbers) cost[n] = ProofCost(levels.at(n), settings);
    std::stable_sort(numbers.begin(), numbers.end(), [&](int a, int b) { return cost[a] > cost[b]; });
}

// A folder for the workers' data where nothing written is made to last: memory where the
// system offers a folder in it, else the temporary folder.
std::optional<std::filesystem::path> MakeScratch() {
    std::error_code ec;
    const bool shm = std::filesystem::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK) == 0;
    std::string pattern = std::string(shm ? "/dev/shm" : "/tmp") + "/brikolt-prove-XXXXXX";
    if (!mkdtemp(pattern.data())) return std::nullopt;
    return std::filesystem::path(pattern);
}

std::string Fixed(double value, int digits) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(digits) << value;
    return text.str();
}

}  // namespace

int RunProve(const ProveOptions& options, std::ostream& out, std::ostream& err) {
    std::string error;
    if (!SetUpGame(error)) {
        err << "brikolt: " << error << '\n';
        return 1;
    }
    auto area = LoadPlayArea(error);
    if (!area) {
        err << "brikolt: " << error << '\n';
        return 1;
    }
    std::map<int, LevelData> levels;
    for (int n = 1; n <= Zorvik::Brikolt::Variables::TotalLevel; ++n) {
        auto level = Engine::Resources::Load<LevelData>("Level/Level-" + std::to_string(n));
        if (!level) {
            err << "brikolt: " << Engine::Resources::LastError() << '\n';
            return 1;
        }
        levels.emplace(n, std::move(*level));
    }
    std::vector<int> numbers;
    if (options.level) {
        if (!levels.count(*options.level)) {
            err << "brikolt: there is no level " << *options.level << '\n';
            return 2;
        }
        numbers.push_back(*options.level);
    } else {
        for (const auto& [n, level] : levels) numbers.push_back(n);
    }

    const std::optional<std::filesystem::path> made = MakeScratch();
    if (!made) {
        err << "brikolt: cannot make a scratch folder in /dev/shm or /tmp\n";
        return 1;
    }
    const std::filesystem::path& scratch = *made;
    const int jobs = std::clamp(options.jobs > 0 ? options.jobs : static_cast<int>(std::thread::hardware_concurrency()),
                                1, static_cast<int>(numbers.size()));

    // Workers are processes: the game keeps its state in singletons, one game per process.
    void* shared = mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) {
        err << "brikolt: cannot share work between processes\n";
        return 1;
    }
    auto* next = new (shared) std::atomic<int>(0);
    ProveSettings base;
    base.playArea = *area;
    std::vector<int> handedOut = numbers;  // the report keeps the levels' order
    HeaviestFirst(handedOut, levels, base);
    Engine::Log::SetEnabled(false);
    std::vector<pid_t> workers;
    for (int w = 0; w < jobs; ++w) {
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid == 0) {
            // The game's own log lines would bury the report: a worker speaks through its results file.
            if (std::FILE* sink = std::freopen("/dev/null", "w", stderr)) (void)sink;
            if (std::FILE* sink = std::freopen("/dev/null", "w", stdout)) (void)sink;
            ProveSettings settings = base;
            settings.dataDir = scratch / ("worker-" + std::to_string(w));
            Work(handedOut, levels, settings, *next, scratch / ("results-" + std::to_string(w)));
            _exit(0);
        }
        if (pid < 0) break;
        workers.push_back(pid);
    }
    bool workersFine = !workers.empty();
    for (pid_t pid : workers) {
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) workersFine = false;
    }
    munmap(shared, sizeof(std::atomic<int>));

    std::map<int, LevelProof> proofs;
    for (int w = 0; w < jobs; ++w) {
        std::ifstream in(scratch / ("results-" + std::to_string(w)));
        for (std::string line; std::getline(in, line);) {
            if (auto proof = Decode(line)) proofs[proof->level] = std::move(*proof);
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);

    // Near copies are judged across all levels, whichever were played.
    std::vector<std::vector<LayoutItem>> layouts;
    for (const auto& [n, level] : levels) layouts.push_back(LayoutOf(level));
    DropSharedFrame(layouts);

    int failed = 0;
    for (int n : numbers) {
        auto found = proofs.find(n);
        if (found == proofs.end()) {
            out << "Level-" << n << " not proven: its worker stopped\n";
            ++failed;
            continue;
        }
        LevelProof& proof = found->second;
        double nearest = 1e9;
        int nearestLevel = 0;
        for (const auto& [m, other] : levels) {
            if (m == n) continue;
            const double d =
                LayoutDistance(layouts[static_cast<std::size_t>(n - 1)], layouts[static_cast<std::size_t>(m - 1)]);
            if (d < nearest) nearest = d, nearestLevel = m;
        }
        if (nearestLevel && nearest < kNearCopyDistance) {
            proof.problems.push_back("a near copy of Level-" + std::to_string(nearestLevel) + " (distance " +
                                     Fixed(nearest, 2) + ")");
        }
        out << "Level-" << n << (proof.problems.empty() ? " ok" : " FAIL") << "  orders " << proof.ordersWon << "/"
            << proof.ordersTried << (proof.ordersSampled ? " sampled" : "") << "  fastest "
            << (proof.fastestSpacing ? Fixed(*proof.fastestSpacing, 2) + " s" : std::string("none"))
            << "  nearest Level-" << nearestLevel << " " << Fixed(nearest, 2) << "  runs " << proof.runs;
        for (const auto& problem : proof.problems) out << "\n    " << problem;
        out << '\n';
        if (!proof.problems.empty()) ++failed;
    }
    if (!workersFine) err << "brikolt: a prover worker did not finish cleanly\n";
    out << numbers.size() << " levels: " << numbers.size() - static_cast<std::size_t>(failed) << " proven, " << failed
        << " failed\n";
    return failed == 0 && workersFine ? 0 : 1;
}

}  // namespace Zorvik::Brikolt::App
