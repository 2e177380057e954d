#pragma once
// Both sides of a pair measured turn about inside one benchmark, so that whatever drifts while
// it runs (clock speed, other work on the machine, the disk) falls on both alike. Each side's
// calls are timed on their own and the reporter prints ours / reference from the two sums.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

namespace Bench {

/// Runs `batch` calls of one side, then `batch` of the other, every iteration, swapping which
/// goes first. `between` runs untimed after each round (a scene rebuilt, a world reset).
template <class Ours, class Reference, class Between>
void MeasureInterleaved(benchmark::State& state, Ours&& ours, Reference&& reference, Between&& between, int batch = 1) {
    using Clock = std::chrono::steady_clock;
    std::chrono::nanoseconds oursTime{0}, referenceTime{0};
    std::int64_t rounds = 0;
    auto timed = [](auto& side, int calls) {
        const auto start = Clock::now();
        for (int i = 0; i < calls; ++i) side();
        return Clock::now() - start;
    };
    for (auto _ : state) {
        if (rounds % 2 == 0) {
            oursTime += timed(ours, batch);
            referenceTime += timed(reference, batch);
        } else {
            referenceTime += timed(reference, batch);
            oursTime += timed(ours, batch);
        }
        ++rounds;
        between();
    }
    if (rounds == 0 || referenceTime.count() == 0) return;
    const double calls = static_cast<double>(rounds) * batch;
    state.counters["ours_us"] = static_cast<double>(oursTime.count()) / calls / 1000.0;
    state.counters["reference_us"] = static_cast<double>(referenceTime.count()) / calls / 1000.0;
    state.counters["ratio"] = static_cast<double>(oursTime.count()) / static_cast<double>(referenceTime.count());
}

template <class Ours, class Reference>
void MeasureInterleaved(benchmark::State& state, Ours&& ours, Reference&& reference, int batch = 1) {
    MeasureInterleaved(
        state, ours, reference, [] {}, batch);
}

}  // namespace Bench
