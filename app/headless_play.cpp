#include "app/headless_play.h"

#include <ostream>

#include <nlohmann/json.hpp>

#include "app/game_setup.h"
#include "app/level_run.h"
#include "app/solution_taps.h"
#include "app/taps_file.h"
#include "core/level/level_data.h"
#include "core/prefs_handler.h"
#include "core/variables.h"
#include "engine/resources.h"
#include "engine/store/data_dir.h"
#include "engine/store/prefs.h"

namespace Brikolt::App {

using namespace Zorvik::Brikolt;

int RunHeadlessPlay(const CommandLine& line, std::ostream& out, std::ostream& err) {
    std::string error;
    if (!SetUpGame(error, line.levelFile)) {
        err << "brikolt: " << error << '\n';
        return 1;
    }
    LevelRunOptions options;
    options.frames = line.frames;
    options.events = &out;
    std::vector<TapAction> actions;
    if (line.taps) {
        auto taps = LoadTaps(*line.taps, error);
        if (!taps) {
            err << "brikolt: " << error << '\n';
            return 1;
        }
        actions = std::move(*taps);
        options.source = line.taps->string();
    }

    options.dataDir = Engine::ResolveDataDir(line.dataDir);
    Engine::Prefs::Open(options.dataDir);
    PrefsHandler::DefaultValuesInitialize();
    if (line.level) {
        Engine::Prefs::SetInts({{PrefsHandler::CurrentLevel, *line.level - 1}, {PrefsHandler::CurrentLevelNumber, *line.level}});
    }
    const int levelNumber = Engine::Prefs::GetInt(PrefsHandler::CurrentLevelNumber);
    // A level that does not load would leave an empty scene running to the frame limit.
    auto level = LoadStoredLevel(error);
    if (!level) {
        err << "brikolt: " << error << '\n';
        return 1;
    }
    if (line.solution) {
        if (level->solution.empty()) {
            err << "brikolt: " << level->file << " has no solution to play\n";
            return 1;
        }
        actions = SolutionTaps(*level);
        options.source = level->file + " (solution)";
    }

    LevelRunResult result = RunLevel(options, actions, err);
    nlohmann::ordered_json outcome;
    outcome["outcome"] = result.outcome;
    outcome["level"] = levelNumber;
    outcome["moves"] = result.moves;
    outcome["frames"] = result.frames;
    out << outcome.dump() << '\n';
    return 0;
}

}  // namespace Brikolt::App
