/*
 * Takes one windowless game from parsed options to an exit code. Taps are read first, then
 * StartGame loads the settings and opens stored progress, and only after that can the stored level
 * be loaded, its hint power granted or its solution turned into taps. RunLevel then plays, and its
 * event lines share `out` with the closing outcome line. A step that fails writes one line to
 * `err` and returns 1.
 */
#include "app/headless_play.h"

#include <algorithm>
#include <memory>
#include <ostream>

#include <nlohmann/json.hpp>

#include "app/boot_scene.h"
#include "app/level_run/game_setup.h"
#include "app/level_run/level_run.h"
#include "app/level_run/pose_hash.h"
#include "app/level_run/solution_taps.h"
#include "app/level_run/taps_file.h"
#include "core/level/level_data.h"
#include "core/saturating_add.h"
#include "vocabulary/prefs_handler.h"
#include "vocabulary/variables.h"
#include "engine/resources.h"
#include "engine/store/data_dir.h"
#include "engine/store/prefs.h"

namespace Zorvik::Brikolt::App {

using namespace Zorvik::Brikolt;

void GrantHintPower(const LevelData& level) {
    int power = Engine::Prefs::GetInt(PrefsHandler::HintPower);
    // With 2 stored and a solution that takes 5 hints this writes max(2, 6) = 6; a stored 9 stays
    // 9.
    Engine::Prefs::SetInt(PrefsHandler::HintPower, std::max(power, SolutionHints(level) + 1));
}

int RunHeadlessPlay(const CommandLine& line, std::ostream& out, std::ostream& err) {
    std::string error;
    LevelRunOptions options;
    options.frames = line.frames;
    options.events = &out;
    std::vector<TapAction> actions;
    if (line.taps) {
        // Read before StartGame, so a bad taps file ends the run with stored progress untouched.
        auto taps = LoadTaps(*line.taps, error);
        if (!taps) {
            err << "brikolt: " << error << '\n';
            return 1;
        }
        actions = std::move(*taps);
        options.source = line.taps->string();
    }

    const std::filesystem::path dataDir = Engine::ResolveDataDir(line.dataDir);
    if (!StartGame({dataDir, line.level, line.levelFile}, error)) {
        err << "brikolt: " << error << '\n';
        return 1;
    }
    options.scenes = GameScenes(dataDir);
    // Taken before the run, so the outcome line names the level that was started, whatever play
    // stores later.
    const int levelNumber = Engine::Prefs::GetInt(PrefsHandler::CurrentLevelNumber);
    // A level that does not load would leave an empty scene running to the frame limit.
    std::shared_ptr<const LevelData> level = LoadStoredLevel(error);
    if (!level) {
        err << "brikolt: " << error << '\n';
        return 1;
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
        // Replaces actions read from a taps file, and the source label with them, so messages
        // point at the level.
        actions = SolutionTaps(*level);
        options.source = level->file + " (solution)";
    }

    LevelRunResult result = RunLevel(options, actions, err);
    nlohmann::ordered_json outcome;
    outcome["outcome"] = result.outcome;
    outcome["level"] = levelNumber;
    outcome["moves"] = result.moves;
    outcome["frames"] = result.frames;
    outcome["poses"] = PoseHash(result.poses);
    out << outcome.dump() << '\n';
    return 0;
}

}  // namespace Zorvik::Brikolt::App
