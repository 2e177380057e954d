#pragma once
// One step of a level's solution.

#include <vector>

#include "hints/progress_monitor.h"

namespace Zorvik::Brikolt {

struct AutoHintData {
    std::vector<ProgressMonitor> progressList;
    /// false: each piece is its own move and its own hint; true: the pieces are tapped in quick
    /// succession and one hint plays them all.
    bool isToInteractWithMultipleProps = false;
};

}  // namespace Zorvik::Brikolt
