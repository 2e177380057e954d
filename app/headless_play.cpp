#include "app/headless_play.h"

#include <algorithm>
#include <memory>
#include <ostream>

#include <nlohmann/json.hpp>

#include "app/game_setup.h"
#include "app/level_run.h"
#include "app/solution_taps.h"
#include "app/taps_file.h"
#include "core/level/level_data.h"
#include "core/prefs_handler.h"
#include "core/saturating_add.h"
#include "core/variables.h"
#include "engine/resources.h"
#include "engine/store/data_dir.h"
#include "engine/store/prefs.h"

namespace Brikolt::App {

using namespace Zorvik::Brikolt;

void GrantHintPower(const LevelData& level) {
    int power = Engine::Prefs::GetInt(PrefsHandler::HintPower);
    Engine::Prefs::SetInt(PrefsHandler::HintPower, std::max(power, SolutionHints(level) + 1));
}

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
        Engine::Prefs::SetInt(PrefsHandler::CurrentLevel, *line.level - 1);
        Engine::Prefs::SetInt(PrefsHandler::CurrentLevelNumber, *line.level);
    }
    const int levelNumber = Engine::Prefs::GetInt(PrefsHandler::CurrentLevelNumber);
    std::shared_ptr<const LevelData> level;
    if (line.solution || line.hints) {
        int index = Engine::Prefs::GetInt(PrefsHandler::CurrentLevel);
        // The level the spawner will load, wrap and damaged store included.
        int file = index < 0 || SaturatingAdd(index, 1) > Variables::TotalLevel ? 1 : index + 1;
        level = Engine::Resources::Load<LevelData>("Level/Level-" + std::to_string(file));
        if (!level) {
            err << "brikolt: " << Engine::Resources::LastError() << '\n';
            return 1;
        }
    }
    if (line.hints) {
        GrantHintPower(*level);
        options.hints = true;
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
