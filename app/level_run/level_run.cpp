#include "app/level_run/level_run.h"

#include <algorithm>
#include <ostream>

#include "app/level_run/event_printer.h"
#include "core/command_invoker.h"
#include "core/interactable_prop.h"
#include "core/level_manager.h"
#include "engine/physics/rigidbody2d.h"
#include "hints/auto_hint_manager.h"
#include "hints/hint_btn.h"
#include "engine/ui/button.h"
#include "engine/game_object.h"
#include "engine/input/keyboard.h"
#include "engine/input/pointer.h"
#include "engine/physics/camera.h"
#include "engine/physics/collider2d.h"
#include "engine/runtime.h"
#include "services/ad_network/ad_platform.h"

namespace Zorvik::Brikolt::App {
namespace {

using namespace Zorvik::Brikolt;

constexpr double kAfterOutcome = 1.0;      // seconds of events still shown after the result
constexpr double kAfterLastAction = 30.0;  // how long a level with no result is watched
constexpr double kLongestRun = 600.0;
constexpr float kRestingSpeed = 0.1f;   // as slow as a move's snapshot calls still
constexpr double kLongestSettle = 4.0;  // --hints presses anyway after this long

HintBtn* TheHintButton(Engine::Runtime& runtime) {
    Engine::GameObject* object = runtime.FindObject("HintButton").Get();
    return object ? object->GetComponent<HintBtn>() : nullptr;
}

// A press as a finger makes it: through the button, so a blocked or switched-off button ignores it.
bool PressHintButton(Engine::Runtime& runtime) {
    HintBtn* hint = TheHintButton(runtime);
    Engine::Button* button = hint ? hint->hintBtn.Get() : nullptr;
    if (!button) return false;
    bool ready = hint->IsReadyForHint();
    button->Click();
    return ready;
}

bool PiecesAtRest() {
    LevelManager* level = LevelManager::Instance.Get();
    if (!level) return false;
    for (const auto& ref : level->levelProps) {
        InteractableProp* prop = ref.Get();
        Engine::Rigidbody2D* body = prop ? prop->Body() : nullptr;
        if (body && !body->IsKinematic() && Engine::Length(body->Velocity()) > kRestingSpeed) return false;
    }
    return true;
}

std::optional<Engine::Vec2> PieceOnScreen(int propIndex) {
    LevelManager* level = LevelManager::Instance.Get();
    Engine::Camera* camera = Engine::Camera::Main();
    if (!level || !camera) return std::nullopt;
    for (const auto& ref : level->levelProps) {
        InteractableProp* prop = ref.Get();
        if (!prop || prop->propIndex != propIndex) continue;
        Engine::Vec3 centre = prop->Object().Position();
        if (auto* collider = prop->Object().GetComponent<Engine::Collider2D>()) {
            centre = prop->Object().TransformPoint({collider->Offset().x, collider->Offset().y, 0});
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
    int overflow(int c) override { return c; }
};

}  // namespace

LevelRunResult RunLevel(const LevelRunOptions& options, const std::vector<TapAction>& actions, std::ostream& err) {
    NullBuffer nothing;
    std::ostream quiet(&nothing);
    Engine::Pointer::Reset();
    Engine::Keyboard::Reset();
    CommandInvoker::EmptyStack();
    Engine::Runtime runtime(Engine::ClockKind::Virtual);
    EventPrinter printer(options.events ? *options.events : quiet);
    options.scenes(runtime);
    runtime.Scenes().ActivateNow(0);
    printer.WatchAds();

    LevelRunResult result;
    std::size_t next = 0;
    std::optional<Engine::Vec2> pendingRelease;
    std::optional<double> levelStart;
    std::optional<double> outcomeAt;
    double idleSince = -1.0;  // when the hint button became ready; below 0: it is not
    double lastHint = 0.0;    // seconds from the level's start
    Engine::ComponentId levelSeen;
    for (;;) {
        if (options.frames > 0 && result.frames >= options.frames) break;
        const double now = runtime.Time().UnscaledTime();
        if (options.frames == 0) {
            if (outcomeAt && now - *outcomeAt >= kAfterOutcome) break;
            double lastAction = std::max(actions.empty() ? 0.0 : actions.back().seconds, lastHint);
            if (!outcomeAt && levelStart && next >= actions.size() &&
                now - *levelStart >= lastAction + kAfterLastAction)
                break;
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
                if (action.kind == TapAction::Kind::Back) {
                    Engine::Keyboard::Press(Engine::Key::Back);
                    continue;
                }
                if (action.kind == TapAction::Kind::Hint) {
                    if (PressHintButton(runtime)) ++result.hints;
                    continue;
                }
                if (action.kind == TapAction::Kind::Background || action.kind == TapAction::Kind::Foreground) {
                    // The window losing and regaining focus, as in play.
                    if (Services::TestAdNetwork* network = Services::CurrentAdPlatform().network.get()) {
                        network->SetForeground(action.kind == TapAction::Kind::Foreground);
                    }
                    continue;
                }
                if (action.kind == TapAction::Kind::AdClose || action.kind == TapAction::Kind::AdFinish) {
                    Services::TestAdNetwork* network = Services::CurrentAdPlatform().network.get();
                    if (!network || !network->Showing()) {
                        err << "brikolt: " << options.source << ":" << action.line << ": no ad is showing; skipped\n";
                    } else if (action.kind == TapAction::Kind::AdClose) {
                        network->CloseShowing();
                    } else {
                        network->FinishShowing();
                    }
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
            // Scripted actions come first; the hint button takes over once they are done.
            if (options.hints && !pendingRelease && !outcomeAt && next >= actions.size()) {
                HintBtn* hint = TheHintButton(runtime);
                if (hint && hint->IsReadyForHint()) {
                    if (idleSince < 0) idleSince = now;
                    if (PiecesAtRest() || now - idleSince >= kLongestSettle) {
                        if (PressHintButton(runtime)) ++result.hints;
                        lastHint = now - *levelStart;
                        idleSince = -1.0;
                    }
                } else {
                    idleSince = -1.0;
                }
            }
        }
        runtime.RunFrame();
        ++result.frames;
        if (LevelManager* level = LevelManager::Instance.Get()) {
            if (level->Id() != levelSeen) {
                levelSeen = level->Id();
                levelStart = runtime.Time().UnscaledTime();
            }
            result.moves = level->userMoves;
        }
        if (printer.Outcome() && !outcomeAt) {
            outcomeAt = runtime.Time().UnscaledTime();
            result.poses = Poses();
        }
    }
    result.outcome = printer.Outcome().value_or("running");
    if (!outcomeAt) result.poses = Poses();
    if (options.atEnd) options.atEnd();
    return result;
}

}  // namespace Zorvik::Brikolt::App
