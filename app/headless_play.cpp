#include "app/headless_play.h"

#include <ostream>

#include <nlohmann/json.hpp>

#include "app/boot_scene.h"
#include "app/event_printer.h"
#include "app/game_setup.h"
#include "app/solution_taps.h"
#include "app/taps_file.h"
#include "core/command_invoker.h"
#include "core/interactable_prop.h"
#include "core/level/level_data.h"
#include "core/level_manager.h"
#include "core/prefs_handler.h"
#include "core/variables.h"
#include "engine/game_object.h"
#include "engine/input/pointer.h"
#include "engine/physics/camera.h"
#include "engine/physics/collider2d.h"
#include "engine/resources.h"
#include "engine/runtime.h"
#include "engine/store/data_dir.h"
#include "engine/store/prefs.h"

namespace Brikolt::App {
namespace {

using namespace Zorvik::Brikolt;

constexpr double kAfterOutcome = 1.0;      // seconds of events still shown after the result
constexpr double kAfterLastAction = 30.0;  // how long a level with no result is watched
constexpr double kLongestRun = 600.0;

std::optional<Engine::Vec2> PieceOnScreen(int propIndex) {
    LevelManager* level = LevelManager::Instance.Get();
    Engine::Camera* camera = Engine::Camera::Main();
    if (!level || !camera) return std::nullopt;
    for (const auto& ref : level->levelProps) {
        InteractableProp* prop = ref.Get();
        if (!prop || prop->propIndex != propIndex) continue;
        Engine::Vec3 centre = prop->Object().Position();
        if (auto* collider = prop->Object().GetComponent<Engine::Collider2D>()) {
            centre = prop->Object().TransformPoint({collider->offset.x, collider->offset.y, 0});
        }
        return camera->WorldToScreenPoint(centre);
    }
    return std::nullopt;
}

}  // namespace

int RunHeadlessPlay(const CommandLine& line, std::ostream& out, std::ostream& err) {
    std::string error;
    if (!SetUpGame(error)) {
        err << "brikolt: " << error << '\n';
        return 1;
    }
    std::vector<TapAction> actions;
    std::string source = "taps";
    if (line.taps) {
        auto taps = LoadTaps(*line.taps, error);
        if (!taps) {
            err << "brikolt: " << error << '\n';
            return 1;
        }
        actions = std::move(*taps);
        source = line.taps->string();
    }

    const std::filesystem::path dataDir = Engine::ResolveDataDir(line.dataDir);
    Engine::Prefs::Open(dataDir);
    PrefsHandler::DefaultValuesInitialize();
    if (line.level) {
        Engine::Prefs::SetInt(PrefsHandler::CurrentLevel, *line.level - 1);
        Engine::Prefs::SetInt(PrefsHandler::CurrentLevelNumber, *line.level);
    }
    const int levelNumber = Engine::Prefs::GetInt(PrefsHandler::CurrentLevelNumber);
    if (line.solution) {
        int index = Engine::Prefs::GetInt(PrefsHandler::CurrentLevel);
        int file = index + 1 > Variables::TotalLevel ? 1 : index + 1;
        auto level = Engine::Resources::Load<LevelData>("Level/Level-" + std::to_string(file));
        if (!level) {
            err << "brikolt: " << Engine::Resources::LastError() << '\n';
            return 1;
        }
        if (level->solution.empty()) {
            err << "brikolt: " << level->file << " has no solution to play\n";
            return 1;
        }
        actions = SolutionTaps(*level);
        source = level->file + " (solution)";
    }

    Engine::Pointer::Reset();
    CommandInvoker::EmptyStack();
    Engine::Runtime runtime(Engine::ClockKind::Virtual);
    EventPrinter printer(out);
    RegisterScenes(runtime, dataDir);
    runtime.Scenes().ActivateNow(0);

    std::size_t next = 0;
    std::optional<Engine::Vec2> pendingRelease;
    std::optional<double> levelStart;
    std::optional<double> outcomeAt;
    Engine::ComponentId levelSeen;
    int frames = 0;
    int moves = 0;
    for (;;) {
        if (line.frames > 0 && frames >= line.frames) break;
        const double now = runtime.Time().Time();
        if (line.frames == 0) {
            if (outcomeAt && now - *outcomeAt >= kAfterOutcome) break;
            double lastAction = actions.empty() ? 0.0 : actions.back().seconds;
            if (!outcomeAt && levelStart && next >= actions.size() && now - *levelStart >= lastAction + kAfterLastAction) break;
            if (now >= kLongestRun) break;
        }
        if (pendingRelease) {
            Engine::Pointer::Release(*pendingRelease);
            pendingRelease.reset();
        } else if (levelStart) {
            while (next < actions.size() && now - *levelStart >= actions[next].seconds) {
                const TapAction& action = actions[next++];
                if (action.kind == TapAction::Kind::Undo) {
                    CommandInvoker::UndoCommand();
                    continue;
                }
                std::optional<Engine::Vec2> point = action.point;
                if (action.kind == TapAction::Kind::TapPiece) {
                    point = PieceOnScreen(action.propIndex);
                    if (!point) {
                        err << "brikolt: " << source << ":" << action.line << ": no piece with propIndex "
                            << action.propIndex << " in this level; skipped\n";
                        continue;
                    }
                }
                Engine::Pointer::Press(*point);
                pendingRelease = point;
                break;  // the release comes with the next frame
            }
        }
        runtime.RunFrame();
        ++frames;
        if (LevelManager* level = LevelManager::Instance.Get()) {
            if (level->Id() != levelSeen) {
                levelSeen = level->Id();
                levelStart = runtime.Time().Time();
            }
            moves = level->userMoves;
        }
        if (printer.Outcome() && !outcomeAt) outcomeAt = runtime.Time().Time();
    }

    nlohmann::ordered_json result;
    result["outcome"] = printer.Outcome().value_or("running");
    result["level"] = levelNumber;
    result["moves"] = moves;
    result["frames"] = frames;
    out << result.dump() << '\n';
    return 0;
}

}  // namespace Brikolt::App
