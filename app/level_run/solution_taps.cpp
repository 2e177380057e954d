/*
 * Walks the solution step by step with one running clock, which gives each tap its time, so taps
 * come out in playing order. A multi-piece step adds the pause once, after its last piece; a
 * single-piece step adds it after each piece. The hint count splits steps by the same flag.
 */
#include "app/level_run/solution_taps.h"

#include <algorithm>

#include "core/level/level_data.h"

namespace Zorvik::Brikolt::App {

std::vector<TapAction> SolutionTaps(const Zorvik::Brikolt::LevelData& level, double stepPause) {
    std::vector<TapAction> taps;
    double at = kSolutionFirstTap;
    int step = 0;
    for (const auto& data : level.solution) {
        ++step;
        bool first = true;
        for (const auto& monitor : data.progressList) {
            // A later piece waits its timeDelay less the level's timeOffset, held at zero so this
            // gap cannot move the clock back: 0.5 less 0.2 adds 0.3 s.
            if (data.isToInteractWithMultipleProps && !first) {
                at += std::max(0.0, static_cast<double>(monitor.timeDelay) - level.timeOffset);
            }
            TapAction tap;
            tap.seconds = at;
            tap.kind = TapAction::Kind::TapPiece;
            tap.propIndex = monitor.propIndex;
            // The step counted from 1, so the pieces of one step share a number.
            tap.line = step;
            taps.push_back(tap);
            if (!data.isToInteractWithMultipleProps) at += stepPause;
            first = false;
        }
        if (data.isToInteractWithMultipleProps) at += stepPause;
    }
    return taps;
}

int SolutionHints(const Zorvik::Brikolt::LevelData& level) {
    int hints = 0;
    for (const auto& step : level.solution) {
        hints += step.isToInteractWithMultipleProps ? 1 : static_cast<int>(step.progressList.size());
    }
    return hints;
}

}  // namespace Zorvik::Brikolt::App
