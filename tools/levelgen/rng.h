#pragma once
// A seeded random source that gives the same numbers on every machine and standard library,
// so a level's seed always bakes the same level.

#include <cstdint>
#include <utility>
#include <vector>

namespace Zorvik::Brikolt::LevelGen {

class Rng {
public:
    explicit Rng(std::uint64_t seed) : m_state(seed) {}

    /// The next 64 random bits (SplitMix64).
    [[nodiscard]] std::uint64_t Next() {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    /// Uniform in [low, high).
    [[nodiscard]] float Range(float low, float high) {
        double unit = static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0);
        return static_cast<float>(low + (high - low) * unit);
    }
    /// Uniform whole number in [low, high].
    [[nodiscard]] int Between(int low, int high) {
        return low + static_cast<int>(Next() % static_cast<std::uint64_t>(high - low + 1));
    }
    /// True with probability `p`.
    [[nodiscard]] bool Chance(float p) { return Range(0.0f, 1.0f) < p; }
    /// Fisher–Yates, with our own numbers (std::shuffle differs between libraries).
    template <class T>
    void Shuffle(std::vector<T>& items) {
        for (std::size_t i = items.size(); i > 1; --i) {
            std::size_t j = static_cast<std::size_t>(Next() % i);
            std::swap(items[i - 1], items[j]);
        }
    }

private:
    std::uint64_t m_state;
};

}  // namespace Zorvik::Brikolt::LevelGen
