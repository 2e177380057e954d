// brikolt-levelgen: designs, bakes and checks the shipped levels, and writes them out.
//
//   brikolt-levelgen [--out DIR] [--only N[-M]] [--sketch DIR] [--verbose]
//
// Not part of the build's outputs: run it by hand after changing a design, then commit the files.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "app/level_run/solution_taps.h"
#include "app/prove/layout_distance.h"
#include "app/level_run/play_area.h"
#include "app/level_run/world_look.h"
#include "app/prove/level_set_rules.h"
#include "core/level/level_loader.h"
#include "engine/assets.h"
#include "tools/levelgen/baker.h"
#include "tools/levelgen/curriculum.h"
#include "engine/json/pretty_json.h"
#include "tools/levelgen/ideas.h"
#include "tools/levelgen/level_json.h"
#include "tools/levelgen/level_player.h"
#include "tools/levelgen/scene_kit.h"
#include "tools/levelgen/sketch.h"
#include "tools/levelgen/tutorial.h"

using namespace Zorvik::Brikolt::LevelGen;
namespace Level = Zorvik::Brikolt;

namespace {

// Tries per level before giving up on its plan.
constexpr int kAttempts = 80;
// Levels up to this one may be solved in any order.
constexpr int kOrderFreeLevels = 2;

// The default range runs far past the last plan, so without `--only` the whole curriculum is made.
// An empty `sketch` means no pictures.
struct Options {
    std::filesystem::path out = Engine::AssetPath("levels");
    std::filesystem::path sketch;
    int first = 1;
    int last = 1000;
    bool verbose = false;
};

// Returns false for an unknown argument, a range that is not a number, or an empty output folder;
// main then prints the usage.
bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument by moving `i` on, so the loop does not read it as an option.
        // With none left it gives an empty string: a trailing `--out` is refused at the end, a
        // trailing `--only` when stoi throws.
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--out") {
            options.out = value();
        } else if (a == "--sketch") {
            options.sketch = value();
        } else if (a == "--verbose") {
            options.verbose = true;
        } else if (a == "--only") {
            std::string range = value();
            auto dash = range.find('-');
            try {
                // "12" has no dash, so first and last are both 12; "12-20" gives 12 and 20; "-5"
                // throws on the empty part before its dash. A reversed range such as "20-12" is
                // accepted but matches no level.
                options.first = std::stoi(range.substr(0, dash));
                options.last = dash == std::string::npos ? options.first : std::stoi(range.substr(dash + 1));
            } catch (const std::exception&) {
                return false;
            }
        } else {
            return false;
        }
    }
    return !options.out.empty();
}

// The solution at a few moments from the level's start to the check, for the designer's eye.
void Film(const Level::LevelData& level, int number, LevelPlayer& player, const std::filesystem::path& file) {
    // The full run comes first because its length sets the moments to show. The level's start is
    // estimated by counting back from the end: the time of the last tap, then three more seconds,
    // at 60 frames a second. With 700 frames and the last tap at 4 s, start is 700 - 240 - 180 =
    // 280.
    auto taps = Zorvik::Brikolt::App::SolutionTaps(level);
    auto whole = player.Run(level, number, taps);
    const int lastTapFrame = static_cast<int>((taps.empty() ? 0 : taps.back().seconds) * 60);
    const int start = std::max(1, whole.frames - lastTapFrame - 60 * 3);
    std::vector<SketchPanel> panels{{}};
    const int shots = 6;
    for (int i = 1; i <= shots; ++i) {
        // Spreads the shots evenly up to one second before the end: from 280 to 640 they fall at
        // 340, 400 and so on to 640. At least 1, because 0 would run to the result.
        int frames = std::max(1, start + (whole.frames - 60 - start) * i / shots);
        // Each shot replays the level from its beginning and stops at its frame, so one film costs
        // seven runs of the game.
        panels.push_back({player.Run(level, number, taps, frames).poses});
    }
    std::string error;
    // A sketch that cannot be written is reported but does not make the level count as failed.
    if (!WriteSketch(level, panels, file, error)) std::cerr << "brikolt-levelgen: " << error << '\n';
}

const char* Mark(bool ok) { return ok ? "yes" : "NO"; }

// The levels already in the output folder, by number: a new one must not copy any of them.
std::map<int, Level::LevelData> ReadLevels(const std::filesystem::path& folder, const Level::LevelContext& context) {
    std::map<int, Level::LevelData> levels;
    for (int n = 1; n <= 1000; ++n) {
        const std::string name = "Level-" + std::to_string(n) + ".json";
        std::ifstream file(folder / name);
        // Stops at the first missing number, so files after a gap are not read.
        if (!file) break;
        std::stringstream text;
        text << file.rdbuf();
        std::string error;
        // A file that does not parse is passed over without a message, and new levels are then not
        // compared with it.
        if (auto level = Level::ParseLevel(text.str(), name, context, error)) levels.emplace(n, std::move(*level));
    }
    return levels;
}

// Why `level` would be a near copy of one of `others` (empty when it is not), measured as the
// prover measures it, over the whole set with this level in place of its old self.
std::string NearCopy(int number, const Level::LevelData& level, const std::map<int, Level::LevelData>& others) {
    std::vector<int> numbers{number};
    std::vector<std::vector<Zorvik::Brikolt::App::LayoutItem>> layouts{Zorvik::Brikolt::App::LayoutOf(level)};
    for (const auto& [n, other] : others) {
        if (n == number) continue;
        numbers.push_back(n);
        layouts.push_back(Zorvik::Brikolt::App::LayoutOf(other));
    }
    Zorvik::Brikolt::App::DropSharedFrame(layouts);
    for (std::size_t i = 1; i < layouts.size(); ++i) {
        bool mirrored = false;
        const double d = Zorvik::Brikolt::App::MirroredDistance(layouts[0], layouts[i], &mirrored);
        if (d < Zorvik::Brikolt::App::kNearCopyDistance)
            return "a near copy of level " + std::to_string(numbers[i]) + (mirrored ? " mirrored" : "") + " (" +
                   std::to_string(d) + ")";
    }
    return {};
}

// Why a baked level is not yet shippable (empty when it is): it must pass the prover and look
// like no other level.
std::string ShipProblem(const LevelPlan& plan, const Draft& draft, const Level::LevelData& baked,
                        const std::map<int, Level::LevelData>& made, LevelPlayer& player,
                        const Zorvik::Brikolt::App::ProveSettings& proving) {
    std::string copy = NearCopy(plan.number, baked, made);
    if (!copy.empty()) return copy;
    const auto proof = player.Prove(baked, plan.number, proving);
    // Only a level that brings something in may be solved without thought.
    const bool introduces = draft.teaching || IntroducesMechanism(plan.number);
    std::vector<std::string> thoughtless =
        introduces ? std::vector<std::string>{} : Zorvik::Brikolt::App::NoThoughtReasons(proof);
    // After the first two worlds a level must not be won by guessing.
    const double bits = Zorvik::Brikolt::App::BlindGuessBits(proof.orders);
    if (!introduces && plan.number > 2 * Zorvik::Brikolt::App::kLevelsPerWorld &&
        bits < Zorvik::Brikolt::App::kLeastBitsAfterWorld2)
        thoughtless.push_back("only " + std::to_string(bits) + " blind-guess bits");
    if (!proof.problems.empty()) return "the prover says " + proof.problems.front();
    if (!thoughtless.empty()) return "needs no thought: " + thoughtless.front();
    return {};
}

// One level's tries, each from the next seed, until a draft bakes and ships or the tries run out.
struct Making {
    std::optional<Level::LevelData> baked;
    BakeReport report;
    Draft draft;
    int attempts = 0;
};

Making MakeLevel(const LevelPlan& plan, const Designer& designer, const Options& options, LevelPlayer& player,
                 const Zorvik::Brikolt::App::ProveSettings& proving, const std::map<int, Level::LevelData>& made) {
    Making m;
    for (; m.attempts < kAttempts && !m.baked; ++m.attempts) {
        Rng rng(plan.seed + static_cast<std::uint64_t>(m.attempts) * 0x9E3779B9ull);
        m.draft = designer(plan.recipe, rng);
        // Only the first lessons may be solved in any order.
        m.draft.teaching = m.draft.teaching && plan.number <= kOrderFreeLevels;
        if (plan.number <= kTutorialLevels || IntroducesMechanism(plan.number)) AddTutorial(m.draft.level);
        m.baked = Bake(m.draft, plan.number, player, m.report);
        if (m.baked) {
            std::string problem = ShipProblem(plan, m.draft, *m.baked, made, player, proving);
            if (!problem.empty()) {
                m.report.problem = problem;
                m.baked.reset();
            }
        }
        if (!m.baked && options.verbose) {
            std::fprintf(stderr, "level %d try %d: %s\n", plan.number, m.attempts + 1, m.report.problem.c_str());
            if (!options.sketch.empty() && m.report.tried) {
                Film(*m.report.tried, plan.number, player,
                     options.sketch /
                         ("Level-" + std::to_string(plan.number) + "-try" + std::to_string(m.attempts + 1) + ".png"));
            }
        }
    }
    return m;
}

void PrintRow(const LevelPlan& plan, const Making& m) {
    std::printf("%-5d %-8s %-34s %6zu %5d %6s %7s %6s %3d/%-3d %d%s\n", plan.number, m.draft.archetype.c_str(),
                m.draft.makeup.c_str(), m.draft.level.pieces.size(), m.baked ? m.baked->totalMoves : 0,
                Mark(m.report.solved), Mark(m.report.settled), Mark(m.report.robust), m.report.wrongFailed,
                m.report.wrongTried, m.attempts, m.baked ? "" : ("  FAILED: " + m.report.problem).c_str());
    std::fflush(stdout);
}

// The level's file in the out folder, and its solution's film when sketches are asked for.
void WriteLevel(const Options& options, int number, const Level::LevelData& level, LevelPlayer& player) {
    std::ofstream file(options.out / ("Level-" + std::to_string(number) + ".json"));
    file << Engine::PrettyJson(LevelToJson(level));
    if (!options.sketch.empty()) {
        Film(level, number, player, options.sketch / ("Level-" + std::to_string(number) + ".png"));
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::cerr << "usage: brikolt-levelgen [--out DIR] [--only N[-M]] [--sketch DIR] [--verbose]\n";
        return 2;
    }
    const auto began = std::chrono::steady_clock::now();
    std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() / ("brikolt-levelgen-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dataDir);
    std::filesystem::create_directories(options.out);
    if (!options.sketch.empty()) std::filesystem::create_directories(options.sketch);
    LevelPlayer player(dataDir);
    std::string error;
    if (!player.Ready(error)) {
        std::cerr << "brikolt-levelgen: " << error << '\n';
        return 1;
    }

    std::string areaError;
    const auto area = Zorvik::Brikolt::App::LoadPlayArea(areaError);
    if (!area) {
        std::cerr << "brikolt-levelgen: " << areaError << '\n';
        return 1;
    }
    Zorvik::Brikolt::App::ProveSettings proving{*area, dataDir};
    proving.deep = true;  // a new level has no committed counts: count its orders in full
    std::map<int, Level::LevelData> made = ReadLevels(options.out, player.Context());

    int failures = 0;
    std::printf("%-5s %-8s %-34s %6s %5s %6s %7s %6s %7s %s\n", "level", "archetype", "made of", "pieces", "moves",
                "solved", "settled", "robust", "wrong", "tries");
    for (const LevelPlan& plan : Curriculum()) {
        if (plan.number < options.first || plan.number > options.last) continue;
        Designer designer = FindDesigner(plan.recipe.archetype);
        if (!designer) {
            std::cerr << "brikolt-levelgen: level " << plan.number << ": no archetype '" << plan.recipe.archetype
                      << "'\n";
            ++failures;
            continue;
        }
        const Making m = MakeLevel(plan, designer, options, player, proving, made);
        PrintRow(plan, m);
        if (!m.baked) {
            ++failures;
            continue;
        }
        made[plan.number] = *m.baked;
        WriteLevel(options, plan.number, *m.baked, player);
    }
    std::filesystem::remove_all(dataDir);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("%d runs of the game in %.1f s; %d level%s not made\n", player.Runs(), seconds, failures,
                failures == 1 ? "" : "s");
    return failures == 0 ? 0 : 1;
}
