/*
 * Runs the level being edited as a real game and records how it is solved. StartTestPlay writes
 * the text to a scratch file, sets the game up on it and goes straight to the game scene. A
 * TapRecorder listens to the game's events for as long as it lives and keeps the taps that were
 * not undone, up to the first completion. PiecePoses reads where the level's pieces are at the
 * moment it is called.
 */
#include "app/edit/test_play.h"

#include <chrono>

#include "app/boot_scene.h"
#include "app/level_run/game_setup.h"
#include "core/command_invoker.h"
#include "core/interactable_prop.h"
#include "core/level_manager.h"
#include "engine/game_object.h"
#include "engine/json/pretty_json.h"
#include "engine/input/keyboard.h"
#include "engine/input/pointer.h"
#include "engine/store/atomic_file.h"
#include "vocabulary/event_manager.h"

namespace Zorvik::Brikolt::App {

namespace {

double Now() {
    // Steady, so setting the system clock cannot bend the times; only differences between two
    // readings mean anything.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

TapRecorder::TapRecorder() {
    using Zorvik::Brikolt::EventManager;
    // The callbacks hold `this`, so the recorder must stay at one address until the destructor
    // unsubscribes them.
    m_interaction = EventManager::OnPropInteraction.Subscribe(
        [this](std::optional<bool> isUndo, int propIndex) { OnInteraction(isUndo, propIndex); });
    m_complete = EventManager::OnLevelComplete.Subscribe([this] { OnComplete(); });
}

TapRecorder::~TapRecorder() {
    Zorvik::Brikolt::EventManager::OnPropInteraction.Unsubscribe(m_interaction);
    Zorvik::Brikolt::EventManager::OnLevelComplete.Unsubscribe(m_complete);
}

void TapRecorder::OnInteraction(std::optional<bool> isUndo, int propIndex) {
    if (m_completed) return;  // the result screen's next round is not part of the solution
    if (isUndo.value_or(false)) {
        // An undo takes out the latest tap on that piece: after taps on 2, 5 and 2, undoing 2
        // leaves 2 and 5.
        for (auto tap = m_taps.rbegin(); tap != m_taps.rend(); ++tap) {
            if (tap->propIndex != propIndex) continue;
            // A reverse iterator's base() is one element further on, hence the step before it. The
            // erase invalidates `tap`, so the loop must end here.
            m_taps.erase(std::next(tap).base());
            break;
        }
        return;
    }
    const double now = Now();
    // A negative start means no tap yet. The first tap is at time 0, and undoing it does not
    // restart the clock.
    if (m_start < 0) m_start = now;
    m_taps.push_back({propIndex, now - m_start});
}

void TapRecorder::OnComplete() {
    if (m_completed) return;
    m_completed = true;
    if (Zorvik::Brikolt::LevelManager* level = Zorvik::Brikolt::LevelManager::Instance.Get())
        m_moves = level->userMoves;
}

std::string PiecePoses() {
    Zorvik::Brikolt::LevelManager* level = Zorvik::Brikolt::LevelManager::Instance.Get();
    if (!level) return {};
    std::string poses;
    for (const auto& ref : level->levelProps) {
        Zorvik::Brikolt::InteractableProp* piece = ref.Get();
        // A reference may no longer lead to a piece; such a one is left out.
        if (!piece) continue;
        const Engine::Vec3 at = piece->Object().Position();
        auto number = [](double v) { return Engine::JsonNumber(v, 100).dump(); };
        if (!poses.empty()) poses += "; ";
        poses += piece->Object().Name() + " at " + number(at.x) + ", " + number(at.y) + " (" +
                 number(Engine::ZDegrees(piece->Object().Rotation())) + "\u00b0)";
    }
    return poses;
}

bool StartTestPlay(Engine::Runtime& runtime, const std::string& text, const std::string& name, int number,
                   const std::filesystem::path& scratch, std::string& error) {
    std::error_code made;
    std::filesystem::create_directories(scratch, made);
    const std::filesystem::path candidate = scratch / name;
    if (!Engine::WriteFileAtomically(candidate, text, error)) return false;
    if (!SetUpGame(error, candidate)) return false;
    // Cleared only once the set-up has succeeded, so a level that is refused leaves input and the
    // command stack as they were.
    Engine::Pointer::Reset();
    Engine::Keyboard::Reset();
    Zorvik::Brikolt::CommandInvoker::EmptyStack();
    // Its own progress, and the game scene at once: the boot scene's loading screen, splash and
    // ads are the player's welcome, not the level.
    StartProgress({scratch / "data", number, candidate});
    RegisterScenes(runtime, scratch / "data");
    // Goes by index, so the scenes must be registered first.
    runtime.Scenes().ActivateNow(1);
    return true;
}

}  // namespace Zorvik::Brikolt::App
