/*
 * Plays a level frame by frame on a virtual clock and reports how it went. RunLevel resets the
 * shared pointer and command stack, brings up the scenes, then loops: check the stop conditions,
 * feed at most one pointer press or release, run a frame, look at the result. The level's clock
 * starts when a LevelManager first shows up, and action times count from there. EventPrinter
 * listens throughout and supplies the outcome that starts the closing countdown.
 */
#include "app/level_run.h"

#include <ostream>

#include "app/boot_scene.h"
#include "app/event_printer.h"
#include "core/command_invoker.h"
#include "core/interactable_prop.h"
#include "core/level_manager.h"
#include "engine/game_object.h"
#include "engine/input/pointer.h"
#include "engine/physics/camera.h"
#include "engine/physics/collider2d.h"
#include "engine/runtime.h"

namespace Brikolt::App {
namespace {

using namespace Zorvik::Brikolt;

constexpr double kAfterOutcome = 1.0;      // seconds of events still shown after the result
constexpr double kAfterLastAction = 30.0;  // how long a level with no result is watched
constexpr double kLongestRun = 600.0;

// Finds the piece by its propIndex, not by its place in the list, and gives none when the level,
// the camera or the piece is missing.
std::optional<Engine::Vec2> PieceOnScreen(int propIndex) {
    LevelManager* level = LevelManager::Instance.Get();
    Engine::Camera* camera = Engine::Camera::Main();
    if (!level || !camera) return std::nullopt;
    for (const auto& ref : level->levelProps) {
        InteractableProp* prop = ref.Get();
        if (!prop || prop->propIndex != propIndex) continue;
        Engine::Vec3 centre = prop->Object().Position();
        if (auto* collider = prop->Object().GetComponent<Engine::Collider2D>()) {
            // The collider's offset is in the piece's own space, so it goes through the piece's
            // transform. Where a collider sits away from the origin, a tap on the origin could
            // miss the shape.
            centre = prop->Object().TransformPoint({collider->offset.x, collider->offset.y, 0});
        }
        return camera->WorldToScreenPoint(centre);
    }
    return std::nullopt;
}

std::vector<PiecePose> Poses() {
    std::vector<PiecePose> poses;
    if (LevelManager* level = LevelManager::Instance.Get()) {
        for (const auto& ref : level->levelProps) {
            if (InteractableProp* prop = ref.Get()) {
                poses.push_back({prop->propIndex, prop->Object().Position(), prop->Object().Rotation()});
            }
        }
    }
    return poses;
}

// Prints nothing when there is nowhere to print.
struct NullBuffer : std::streambuf {
    // Returning the character reports success; returning EOF would put the stream in a failed
    // state.
    int overflow(int c) override { return c; }
};

}  // namespace

LevelRunResult RunLevel(const LevelRunOptions& options, const std::vector<TapAction>& actions, std::ostream& err) {
    NullBuffer nothing;
    std::ostream quiet(&nothing);
    Engine::Pointer::Reset();
    CommandInvoker::EmptyStack();
    Engine::Runtime runtime(Engine::ClockKind::Virtual);
    // Subscribed before a scene is activated, so events raised while the first scene comes up are
    // printed too.
    EventPrinter printer(options.events ? *options.events : quiet);
    RegisterScenes(runtime, options.dataDir);
    runtime.Scenes().ActivateNow(0);

    LevelRunResult result;
    std::size_t next = 0;
    std::optional<Engine::Vec2> pendingRelease;
    std::optional<double> levelStart;
    std::optional<double> outcomeAt;
    Engine::ComponentId levelSeen;
    for (;;) {
        if (options.frames > 0 && result.frames >= options.frames) break;
        const double now = runtime.Time().Time();
        if (options.frames == 0) {
            if (outcomeAt && now - *outcomeAt >= kAfterOutcome) break;
            double lastAction = actions.empty() ? 0.0 : actions.back().seconds;
            // With a last action at 12 s and no result, the run ends 42 s after the level started.
            if (!outcomeAt && levelStart && next >= actions.size() && now - *levelStart >= lastAction + kAfterLastAction) break;
            if (now >= kLongestRun) break;
        }
        if (pendingRelease) {
            Engine::Pointer::Release(*pendingRelease);
            pendingRelease.reset();
        } else if (levelStart) {
            // An undo takes no frame of its own, so several due actions can run here until a press
            // breaks the loop. Two taps due together press on frames 1 and 3, with the first one's
            // release on frame 2.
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
                        err << "brikolt: " << options.source << ":" << action.line << ": no piece with propIndex "
                            << action.propIndex << " in this level; skipped\n";
                        continue;
                    }
                }
                Engine::Pointer::Press(*point);
                if (options.pressPoints) options.pressPoints->push_back(*point);
                pendingRelease = point;
                break;  // the release comes with the next frame
            }
        }
        runtime.RunFrame();
        ++result.frames;
        if (LevelManager* level = LevelManager::Instance.Get()) {
            // A new id means another level object: action times count from its start from here on,
            // while `next` is not rewound.
            if (level->Id() != levelSeen) {
                levelSeen = level->Id();
                levelStart = runtime.Time().Time();
            }
            result.moves = level->userMoves;
        }
        if (printer.Outcome() && !outcomeAt) {
            outcomeAt = runtime.Time().Time();
            result.poses = Poses();
        }
    }
    result.outcome = printer.Outcome().value_or("running");
    if (!outcomeAt) result.poses = Poses();
    if (options.atEnd) options.atEnd();
    return result;
}

}  // namespace Brikolt::App
