#pragma once
// Frame times of a run, for reporting how smooth it was: median, 99th percentile, worst.

#include <cstddef>
#include <string>
#include <vector>

namespace Engine {

class FrameTimes {
public:
    /// Records one frame, seconds.
    void Add(double seconds) { m_samples.push_back(seconds); }
    [[nodiscard]] std::size_t Count() const { return m_samples.size(); }
    /// The nearest-rank percentile `percent` (0..100), seconds; 0 with no frames.
    [[nodiscard]] double Percentile(double percent) const;
    /// The longest frame, seconds; 0 with no frames.
    [[nodiscard]] double Worst() const;
    /// One line: "<count> frames, p50 <ms> ms, p99 <ms> ms, worst <ms> ms".
    [[nodiscard]] std::string Summary() const;

private:
    std::vector<double> m_samples;
};

}  // namespace Engine
