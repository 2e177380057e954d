#pragma once
// Stored counters (level index and number) only ever grow by small steps, but a damaged or
// hand-edited store can hold anything: they stop at the ends of int instead of wrapping.

#include <limits>

namespace Zorvik::Brikolt {

/// a + b, held to the range of int.
[[nodiscard]] constexpr int SaturatingAdd(int a, int b) {
    if (b > 0 && a > std::numeric_limits<int>::max() - b) return std::numeric_limits<int>::max();
    if (b < 0 && a < std::numeric_limits<int>::min() - b) return std::numeric_limits<int>::min();
    return a + b;
}

}  // namespace Zorvik::Brikolt
