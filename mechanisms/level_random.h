#pragma once
// The random source of a level run: seeded when the level is built, so that the same level
// with the same taps gives the same draws, headless or in the window.

#include <cstdint>
#include <random>

namespace Zorvik::Brikolt {

class LevelRandom {
public:
    LevelRandom() = delete;

    static void Seed(std::uint32_t seed) { Generator().seed(seed); }
    /// Seeds a level run from the level's seed and which attempt at it this is (0 first), so
    /// each attempt draws afresh while one attempt with the same taps plays the same.
    static void SeedRun(std::uint32_t levelSeed) {
        Generator().seed(levelSeed + kAttemptStride * static_cast<std::uint32_t>(AttemptNumber()));
    }
    /// The attempt the level being built is (the gameplay manager counts them in memory).
    static void SetAttempt(int attempt) { AttemptNumber() = attempt < 0 ? 0 : attempt; }
    [[nodiscard]] static int Attempt() { return AttemptNumber(); }
    /// The number a fresh game's first attempt at a level gets: 0, unless the prover plays
    /// another attempt's draw.
    static void SetFirstAttempt(int attempt) { FirstAttemptNumber() = attempt < 0 ? 0 : attempt; }
    [[nodiscard]] static int FirstAttempt() { return FirstAttemptNumber(); }
    /// Uniform in [min, max], both ends included.
    [[nodiscard]] static float Range(float min, float max) {
        // Our own mapping rather than a standard distribution, whose output may differ between
        // standard libraries.
        const double unit = static_cast<double>(Generator()()) / static_cast<double>(std::mt19937::max());
        return static_cast<float>(static_cast<double>(min) + (static_cast<double>(max) - min) * unit);
    }

private:
    static constexpr std::uint32_t kAttemptStride = 7919;
    static int& AttemptNumber() {
        static int attempt = 0;
        return attempt;
    }
    static int& FirstAttemptNumber() {
        static int attempt = 0;
        return attempt;
    }
    static std::mt19937& Generator() {
        static std::mt19937 generator;
        return generator;
    }
};

}  // namespace Zorvik::Brikolt
