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
    /// Uniform in [min, max], both ends included.
    [[nodiscard]] static float Range(float min, float max) {
        // Our own mapping rather than a standard distribution, whose output may differ between
        // standard libraries.
        const double unit = static_cast<double>(Generator()()) / static_cast<double>(std::mt19937::max());
        return static_cast<float>(static_cast<double>(min) + (static_cast<double>(max) - min) * unit);
    }

private:
    static std::mt19937& Generator() {
        static std::mt19937 generator;
        return generator;
    }
};

}  // namespace Zorvik::Brikolt
