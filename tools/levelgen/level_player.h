#pragma once
// Plays levels that exist only in memory: the real game booted headless, with the "Level"
// loader answering every level path with the level being tried.

#include <filesystem>
#include <memory>
#include <vector>

#include "app/level_run/level_run.h"
#include "app/level_run/taps_file.h"
#include "app/prove/level_prover.h"
#include "core/level/level_data.h"
#include "core/level/level_loader.h"
#include "tools/levelgen/draft.h"

namespace Zorvik::Brikolt::LevelGen {

class LevelPlayer {
public:
    /// Sets the game up (layers, materials); the outboxes of every run go under `dataDir`.
    explicit LevelPlayer(std::filesystem::path dataDir);

    /// False, with `error` set, when the game's settings could not be read.
    [[nodiscard]] bool Ready(std::string& error) const;
    /// The layer and material names a level file may use.
    [[nodiscard]] const Zorvik::Brikolt::LevelContext& Context() const { return m_context; }

    /// Boots the game on `level` as level number `number` and applies `taps`; `frames` > 0 stops
    /// after exactly that many frames, 0 after the result.
    [[nodiscard]] App::LevelRunResult Run(const Zorvik::Brikolt::LevelData& level, int number,
                                          const std::vector<App::TapAction>& taps, int frames = 0);

    /// Proves `level` as the shipped level `number` would be proven.
    [[nodiscard]] App::LevelProof Prove(const Zorvik::Brikolt::LevelData& level, int number,
                                        const App::ProveSettings& settings);

    /// How many runs so far.
    [[nodiscard]] int Runs() const { return m_runs; }

private:
    std::filesystem::path m_dataDir;
    Zorvik::Brikolt::LevelContext m_context;
    std::string m_error;
    std::shared_ptr<const Zorvik::Brikolt::LevelData> m_serving;
    int m_runs = 0;
};

/// The taps of `play` as the solution replay would tap them.
[[nodiscard]] std::vector<App::TapAction> PlayTaps(const Play& play);

}  // namespace Zorvik::Brikolt::LevelGen
