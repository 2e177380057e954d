/*
 * Reduces a list of poses to a short text by feeding index, position and rotation, piece by piece,
 * into one running hash, so the order of the list matters.
 */
#include "app/level_run/pose_hash.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace Zorvik::Brikolt::App {
namespace {

struct Fnv1a {
    std::uint64_t value = 14695981039346656037ull;
    void Add(std::uint32_t word) {
        for (int i = 0; i < 4; ++i) {
            // Shifting takes the low byte first on little- and big-endian machines alike:
            // 0x01020304 goes in as 04, 03, 02, 01.
            value ^= (word >> (8 * i)) & 0xffu;
            value *= 1099511628211ull;
        }
    }
    void Add(float number) {
        std::uint32_t bits;
        // Works on the bits, so 0.0 and -0.0 hash differently.
        std::memcpy(&bits, &number, sizeof bits);
        Add(bits);
    }
};

}  // namespace

std::string PoseHash(const std::vector<PiecePose>& poses) {
    Fnv1a hash;
    for (const PiecePose& pose : poses) {
        hash.Add(static_cast<std::uint32_t>(pose.propIndex));
        for (float f : {pose.position.x, pose.position.y, pose.position.z, pose.rotation.x, pose.rotation.y,
                        pose.rotation.z, pose.rotation.w}) {
            hash.Add(f);
        }
    }
    // Sixteen digits and the terminating zero.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash.value));
    return text;
}

}  // namespace Zorvik::Brikolt::App
