/*
 * Turns a level's stored solution into a flat play of piece indices and back; the round trip
 * splits a step of several pieces into single-piece steps and drops the time delays.
 */
#include "tools/levelgen/draft.h"

namespace Zorvik::Brikolt::LevelGen {

Play SolutionPlay(const Zorvik::Brikolt::LevelData& level) {
    Play play;
    for (const auto& step : level.solution) {
        for (const auto& monitor : step.progressList) play.push_back(monitor.propIndex);
    }
    return play;
}

void SetSolution(Zorvik::Brikolt::LevelData& level, const Play& play) {
    level.solution.clear();
    for (int propIndex : play) {
        Zorvik::Brikolt::AutoHintStepData step;
        step.progressList.push_back({propIndex, 0.0f});
        level.solution.push_back(step);
    }
}

}  // namespace Zorvik::Brikolt::LevelGen
