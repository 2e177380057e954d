#pragma once
// Seeded white noise: the same seed gives the same samples on every build.

#include <cstdint>

namespace Zorvik::Brikolt::Synth {

class Noise {
public:
    /// A zero seed would stick at zero, so it is replaced by a fixed one.
    explicit Noise(std::uint32_t seed) : m_state(seed != 0 ? seed : 0x9E3779B9u) {}

    /// The next value, uniform in [-1, 1).
    float Next() { return static_cast<float>(NextBits() >> 8) / 8388608.0f - 1.0f; }
    /// The next value, uniform in [0, 1).
    float NextUnit() { return static_cast<float>(NextBits() >> 8) / 16777216.0f; }

private:
    // xorshift32: tiny, and its sequence does not depend on the standard library.
    std::uint32_t NextBits() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }
    std::uint32_t m_state;
};

}  // namespace Zorvik::Brikolt::Synth
