/*
 * Boots the game on a virtual clock and steps it frame by frame until a result, a quiet spell or a
 * time limit ends the run. RunLevel clears the shared input and undo state, builds the boot scene
 * and hands over to Runner. Around each frame Runner first feeds in the actions that are due, then
 * reads back the level, its moves and the first outcome the event printer saw. Action times count
 * from the moment a level appears, not from boot.
 */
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

// Found by its type, which the hints library below gives, not by a name the screens give it.
HintBtn* TheHintButton(Engine::Runtime& runtime) {
    const auto& buttons = runtime.FindComponents<HintBtn>();
    return buttons.empty() ? nullptr : buttons.front();
}

// A press as a finger makes it: through the button, so a blocked or switched-off button ignores it.
bool PressHintButton(Engine::Runtime& runtime) {
    HintBtn* hint = TheHintButton(runtime);
    Engine::Button* button = hint ? hint->hintBtn.Get() : nullptr;
    if (!button) return false;
    // Asked before the click, because a hint that the click starts can change the answer.
    bool ready = hint->IsReadyForHint();
    button->Click();
    return ready;
}

// With no level there is nothing to judge, so the answer is no. Pieces that are gone, have no body
// or are kinematic do not hold it up; one other body moving faster than the limit does.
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

// Looks the piece up at the moment of the press, so a piece that has fallen or rolled is tapped
// where it is now. Gives nothing when the level, the camera or the piece is missing.
std::optional<Engine::Vec2> PieceOnScreen(int propIndex) {
    LevelManager* level = LevelManager::Instance.Get();
    Engine::Camera* camera = Engine::Camera::Main();
    if (!level || !camera) return std::nullopt;
    for (const auto& ref : level->levelProps) {
        InteractableProp* prop = ref.Get();
        if (!prop || prop->propIndex != propIndex) continue;
        Engine::Vec3 centre = prop->Object().Position();
        if (auto* collider = prop->Object().GetComponent<Engine::Collider2D>()) {
            // The offset is in the piece's own space, so it turns with the piece. At (2, 3),
            // turned 90 degrees and unscaled, an offset of (0.5, 0) puts the tap at (2, 3.5) and
            // not at the pivot.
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
    // Handing the character back reports success, so the stream does not go into an error state.
    int overflow(int c) override { return c; }
};

// One run's progress through its actions, frame by frame.
class Runner {
public:
    Runner(Engine::Runtime& runtime, const LevelRunOptions& options, const std::vector<TapAction>& actions,
           const EventPrinter& printer, std::ostream& err)
        : m_runtime(runtime), m_options(options), m_actions(actions), m_printer(printer), m_err(err) {}

    LevelRunResult Run() {
        while (!Finished(m_runtime.Time().UnscaledTime())) {
            BeforeFrame(m_runtime.Time().UnscaledTime());
            m_runtime.RunFrame();
            AfterFrame();
        }
        m_result.outcome = m_printer.Outcome().value_or("running");
        // With an outcome the poses were already taken in AfterFrame; taking them again here would
        // include the movement of the extra second.
        if (!m_outcomeAt) m_result.poses = Poses();
        if (m_options.atEnd) m_options.atEnd();
        return m_result;
    }

private:
    bool Finished(double now) const {
        // A fixed frame count overrides the other endings: an outcome does not shorten such a run,
        // and the time limit does not cut it.
        if (m_options.frames > 0) return m_result.frames >= m_options.frames;
        if (m_outcomeAt && now - *m_outcomeAt >= kAfterOutcome) return true;
        // The wait runs from the later of the last scripted action and the last hint press. With a
        // last tap at 12 s and a hint at 20 s, a level with no result is given up 50 s after it
        // started. Relies on the actions being sorted by time, as ParseTaps leaves them.
        const double lastAction = std::max(m_actions.empty() ? 0.0 : m_actions.back().seconds, m_lastHint);
        if (!m_outcomeAt && m_levelStart && m_next >= m_actions.size() &&
            now - *m_levelStart >= lastAction + kAfterLastAction)
            return true;
        // Measured on the run's clock and not from the level's start, so a boot that never reaches
        // a level ends too.
        return now >= kLongestRun;
    }

    // A press is released a frame after it is made; otherwise the actions that are due are
    // played (up to the next press), then the hint button gets its turn.
    void BeforeFrame(double now) {
        if (m_pendingRelease) {
            Engine::Pointer::Release(*m_pendingRelease);
            m_pendingRelease.reset();
            // Nothing else happens before this frame, so two presses are at least two frames
            // apart: press before frame 10, release before 11, next press before 12 at the
            // earliest.
            return;
        }
        if (!m_levelStart) return;
        // Several due actions can share a frame: an undo and a tap both set for 3.0 s go in
        // together, while a second tap at 3.0 s waits for the release. The index moves on before
        // the action plays, so one that is skipped is not tried again.
        while (m_next < m_actions.size() && now - *m_levelStart >= m_actions[m_next].seconds) {
            if (Play(m_actions[m_next++])) break;  // the release comes with the next frame
        }
        // Scripted actions come first; the hint button takes over once they are done.
        if (m_options.hints && !m_pendingRelease && !m_outcomeAt && m_next >= m_actions.size()) PressHintWhenIdle(now);
    }

    // Plays one action; true when it pressed the pointer.
    bool Play(const TapAction& action) {
        switch (action.kind) {
            case TapAction::Kind::Undo: CommandInvoker::UndoCommand(); return false;
            case TapAction::Kind::Back: Engine::Keyboard::Press(Engine::Key::Back); return false;
            case TapAction::Kind::Hint:
                if (PressHintButton(m_runtime)) ++m_result.hints;
                return false;
            case TapAction::Kind::Background:
            case TapAction::Kind::Foreground:
                // The window losing and regaining focus, as in play.
                if (Services::TestAdNetwork* network = Services::CurrentAdPlatform().network.get())
                    network->SetForeground(action.kind == TapAction::Kind::Foreground);
                return false;
            case TapAction::Kind::AdClose:
            case TapAction::Kind::AdFinish: EndAd(action); return false;
            case TapAction::Kind::Tap:
            case TapAction::Kind::TapPiece: return Press(action);
        }
        return false;
    }

    void EndAd(const TapAction& action) {
        Services::TestAdNetwork* network = Services::CurrentAdPlatform().network.get();
        // An ad action at the wrong moment is reported with its source line and dropped; the run
        // goes on.
        if (!network || !network->Showing()) {
            m_err << "brikolt: " << m_options.source << ":" << action.line << ": no ad is showing; skipped\n";
        } else if (action.kind == TapAction::Kind::AdClose) {
            network->CloseShowing();
        } else {
            network->FinishShowing();
        }
    }

    bool Press(const TapAction& action) {
        // A plain tap must arrive with its point set, as ReadAction does, because it is used below
        // without a check. A piece tap gets its point from the screen instead.
        std::optional<Engine::Vec2> point = action.point;
        if (action.kind == TapAction::Kind::TapPiece) {
            point = PieceOnScreen(action.propIndex);
            if (!point) {
                m_err << "brikolt: " << m_options.source << ":" << action.line << ": no piece with propIndex "
                      << action.propIndex << " in this level; skipped\n";
                return false;
            }
        }
        Engine::Pointer::Press(*point);
        if (m_options.pressPoints) m_options.pressPoints->push_back(*point);
        // Kept so that the release lands where the press did, even if the piece moves in between.
        m_pendingRelease = point;
        return true;
    }

    void PressHintWhenIdle(double now) {
        HintBtn* hint = TheHintButton(m_runtime);
        if (!hint || !hint->IsReadyForHint()) {
            // Losing readiness restarts the wait, so time spent ready before a hint does not count
            // towards the next one.
            m_idleSince = -1.0;
            return;
        }
        if (m_idleSince < 0) m_idleSince = now;
        // The wait has an end because some levels may hold pieces that keep moving. Ready at 10 s
        // with a piece still rolling, the button is pressed at 14 s.
        if (PiecesAtRest() || now - m_idleSince >= kLongestSettle) {
            if (PressHintButton(m_runtime)) ++m_result.hints;
            // Counted from the level's start, like the action times, because Finished compares the
            // two.
            m_lastHint = now - *m_levelStart;
            m_idleSince = -1.0;
        }
    }

    void AfterFrame() {
        ++m_result.frames;
        if (LevelManager* level = LevelManager::Instance.Get()) {
            // A different id means another level object, as after a reload. The actions still to
            // come are then timed from its start; those already played are not repeated.
            if (level->Id() != m_levelSeen) {
                m_levelSeen = level->Id();
                m_levelStart = m_runtime.Time().UnscaledTime();
            }
            m_result.moves = level->userMoves;
        }
        // Only the first outcome sets the time and the poses, although frames go on running after
        // it.
        if (m_printer.Outcome() && !m_outcomeAt) {
            m_outcomeAt = m_runtime.Time().UnscaledTime();
            m_result.poses = Poses();
        }
    }

    Engine::Runtime& m_runtime;
    const LevelRunOptions& m_options;
    const std::vector<TapAction>& m_actions;
    const EventPrinter& m_printer;
    std::ostream& m_err;
    LevelRunResult m_result;
    std::size_t m_next = 0;
    std::optional<Engine::Vec2> m_pendingRelease;
    std::optional<double> m_levelStart;
    std::optional<double> m_outcomeAt;
    double m_idleSince = -1.0;  // when the hint button became ready; below 0: it is not
    double m_lastHint = 0.0;    // seconds from the level's start
    Engine::ComponentId m_levelSeen;
};

}  // namespace

LevelRunResult RunLevel(const LevelRunOptions& options, const std::vector<TapAction>& actions, std::ostream& err) {
    NullBuffer nothing;
    std::ostream quiet(&nothing);
    // Pointer, keyboard and undo stack are shared by the whole process, so what an earlier run
    // left there would leak into this one.
    Engine::Pointer::Reset();
    Engine::Keyboard::Reset();
    CommandInvoker::EmptyStack();
    Engine::Runtime runtime(Engine::ClockKind::Virtual);
    // Created before the scenes so that events raised during boot are caught. It keeps a reference
    // to its stream, which is why the quiet stream is declared above it.
    EventPrinter printer(options.events ? *options.events : quiet);
    options.scenes(runtime);
    runtime.Scenes().ActivateNow(0);
    printer.WatchAds();
    return Runner(runtime, options, actions, printer, err).Run();
}

}  // namespace Zorvik::Brikolt::App
