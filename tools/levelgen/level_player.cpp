/*
 * Runs the game, or the prover, on a level held in memory. Both methods work in the same order:
 * put the level in `m_serving`, clear the resource cache, reset the progress, run, then let the
 * level go. The loader registered at construction hands out whatever `m_serving` holds, so a level
 * can be loaded only while one of them is running.
 */
#include "tools/levelgen/level_player.h"

#include <algorithm>
#include <sstream>

#include "app/boot_scene.h"
#include "app/level_run/game_setup.h"
#include "app/level_run/solution_taps.h"
#include "vocabulary/prefs_handler.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/store/prefs.h"

namespace Zorvik::Brikolt::LevelGen {

using namespace Zorvik::Brikolt;

// When the setup fails, no loader is registered and `m_error` stays set, so call Ready before any
// run. The loader keeps `this`, so the player must not move while levels are loaded through it.
LevelPlayer::LevelPlayer(std::filesystem::path dataDir) : m_dataDir(std::move(dataDir)) {
    std::optional<LevelContext> context = App::SetUpGame(m_error);
    if (!context) return;
    m_context = std::move(*context);
    // Every level path is the level being tried.
    Engine::Resources::RegisterLoader<LevelData>(
        "Level", [this](std::string_view, std::string& error) -> std::shared_ptr<const LevelData> {
            if (!m_serving) error = "no level is being tried";
            return m_serving;
        });
}

bool LevelPlayer::Ready(std::string& error) const {
    error = m_error;
    return m_error.empty();
}

App::LevelRunResult LevelPlayer::Run(const LevelData& level, int number, const std::vector<App::TapAction>& taps,
                                     int frames) {
    ++m_runs;
    m_serving = std::make_shared<const LevelData>(level);
    // Without this, a path loaded in an earlier run could still give that run's level.
    Engine::Resources::ClearCache();
    // A fresh in-memory store each time: progress must name level 1, as on a first launch.
    App::StartProgress({std::nullopt, number, std::nullopt});
    Engine::Prefs::SetInt(PrefsHandler::CurrentLevel, 0);  // the loader answers every path anyway

    App::LevelRunOptions options;
    options.scenes = App::GameScenes(m_dataDir);
    // A negative count becomes 0, which means run until the result.
    options.frames = std::max(0, frames);
    options.source = level.file;
    std::ostringstream messages;
    Engine::Log::Capture quiet;  // the game's chatter would bury the summary
    App::LevelRunResult result = App::RunLevel(options, taps, messages);
    m_serving.reset();
    return result;
}

App::LevelProof LevelPlayer::Prove(const LevelData& level, int number, const App::ProveSettings& settings) {
    m_serving = std::make_shared<const LevelData>(level);
    Engine::Resources::ClearCache();
    App::StartProgress({std::nullopt, number, std::nullopt});
    Engine::Log::Capture quiet;
    App::LevelProof proof = App::ProveLevel(number, level, settings);
    m_runs += proof.runs;
    m_serving.reset();
    return proof;
}

// Goes through a scratch level that holds nothing but the solution.
std::vector<App::TapAction> PlayTaps(const Play& play) {
    LevelData level;
    SetSolution(level, play);
    return App::SolutionTaps(level);
}

}  // namespace Zorvik::Brikolt::LevelGen
