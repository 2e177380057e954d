/*
 * Reduces the recorded frame times to a few figures and formats them as one line, converting
 * seconds to milliseconds only there.
 */
#include "engine/window/frame_times.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Engine {

double FrameTimes::Percentile(double percent) const {
    if (m_samples.empty()) return 0.0;
    const double p = std::clamp(percent, 0.0, 100.0);
    const auto n = m_samples.size();
    // Nearest rank: the smallest sample with at least p% of the samples at or below it.
    std::size_t rank = static_cast<std::size_t>(std::ceil(p / 100.0 * static_cast<double>(n)));
    // For 50% of 5 samples, 2.5 rounds up to rank 3, index 2. A percentile of 0 gives rank 0,
    // raised to 1 so that rank - 1 cannot wrap.
    rank = std::clamp<std::size_t>(rank, 1, n);
    // Selection reorders its input, so it works on a copy.
    std::vector<double> sorted = m_samples;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(rank - 1), sorted.end());
    return sorted[rank - 1];
}

double FrameTimes::Worst() const {
    return m_samples.empty() ? 0.0 : *std::max_element(m_samples.begin(), m_samples.end());
}

std::string FrameTimes::Summary() const {
    char line[128];
    std::snprintf(line, sizeof line, "%zu frames, p50 %.2f ms, p99 %.2f ms, worst %.2f ms", Count(),
                  Percentile(50) * 1000.0, Percentile(99) * 1000.0, Worst() * 1000.0);
    return line;
}

}  // namespace Engine
