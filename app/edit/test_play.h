#pragma once
// A test-play: the layout as it stands, started straight at the level (no loading screen, no
// splash, no ads) in the game's own scene, with stored progress in the editor's scratch
// folder; the designer's taps are recorded for "Use as solution".

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/edit/edits.h"
#include "engine/event.h"
#include "engine/runtime.h"

namespace Zorvik::Brikolt::App {

class TapRecorder {
public:
    TapRecorder();
    ~TapRecorder();
    TapRecorder(const TapRecorder&) = delete;
    TapRecorder& operator=(const TapRecorder&) = delete;

    /// The taps that stand (an undo takes its tap back), seconds from the first.
    [[nodiscard]] const std::vector<RecordedTap>& Taps() const { return m_taps; }
    /// Whether the level was completed, and the moves it had used then.
    [[nodiscard]] bool Completed() const { return m_completed; }
    [[nodiscard]] int MovesUsed() const { return m_moves; }

private:
    void OnInteraction(std::optional<bool> isUndo, int propIndex);
    void OnComplete();

    std::vector<RecordedTap> m_taps;
    double m_start = -1;
    bool m_completed = false;
    int m_moves = 0;
    Engine::SubscriptionId m_interaction;
    Engine::SubscriptionId m_complete;
};

/// Where each piece of the level being played stands now, one "<name> at x, y (a°)" each:
/// what a designer needs to place its target where it comes to rest.
[[nodiscard]] std::string PiecePoses();

/// Makes `runtime` play `text` (the level file `name`, level `number`) from its game scene,
/// stored progress in `scratch`. False with the reason in `error` when it cannot.
bool StartTestPlay(Engine::Runtime& runtime, const std::string& text, const std::string& name, int number,
                   const std::filesystem::path& scratch, std::string& error);

}  // namespace Zorvik::Brikolt::App
